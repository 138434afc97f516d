// A name Qt can spell standing in, beside it, for a file whose own name is no UTF-8.
#pragma once

#include <string>

#include <QString>

namespace velquora {

// Qt's file classes (QSaveFile, QFile) spell every name in UTF-8, so a name with other bytes
// cannot be written through them. For such a `target` (its bytes) a stand-in is reserved in
// the same folder: an empty file of a new ASCII name, reached through /proc/self/fd so that
// the folder's own name does not matter either. Qt writes the stand-in, MoveToTarget renames
// it to the target's bytes, and a stand-in not moved is removed. A target that is UTF-8
// needs none: qtName() is then its own name, and MoveToTarget does nothing.
class StandInName {
 public:
  explicit StandInName(std::string target);
  ~StandInName();
  StandInName(const StandInName&) = delete;
  StandInName& operator=(const StandInName&) = delete;

  // The name to give Qt; empty when no stand-in could be made (see error()).
  const QString& qtName() const { return qtName_; }
  // The errno that stopped the stand-in from being made, 0 when none did.
  int error() const { return error_; }
  // Renames the written stand-in to the target: 0, or the errno of the rename.
  int MoveToTarget();

 private:
  std::string target_;
  int folder_ = -1;      // the target's folder, held open; -1 when no stand-in is used
  std::string standIn_;  // its name within the folder, while it exists
  QString qtName_;
  int error_ = 0;
};

}  // namespace velquora
