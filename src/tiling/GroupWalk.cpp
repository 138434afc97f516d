// The node arena's storage: reserved untouched, grown by doubling up to what int offsets address.
#include "tiling/GroupWalk.h"

#include <algorithm>
#include <utility>

namespace velquora {

bool NodeArena::Reserve(int n) {
  if (n <= capacity_) return true;
  if (n > MostNodes(edgeCount_)) return false;
  const std::size_t records = Record(n, 0);
  // Default-initialised: the pages are touched only as nodes arrive.
  std::unique_ptr<Node[]> nodes(new Node[static_cast<std::size_t>(n)]);
  std::unique_ptr<EdgeLink[]> links(new EdgeLink[records]);
  std::copy(nodes_.get(), nodes_.get() + size_, nodes.get());
  if (links_ != nullptr) {
    std::copy(links_.get(), links_.get() + Record(size_, 0), links.get());
  } else {
    links[0] = {{kSentinel, kSentinel}};
  }
  nodes_ = std::move(nodes);
  links_ = std::move(links);
  capacity_ = n;
  return true;
}

bool NodeArena::Grow() {
  const long long wanted = std::min(capacity_ < 16 ? 16LL : 2LL * capacity_, MostNodes(edgeCount_));
  return wanted > capacity_ && Reserve(static_cast<int>(wanted));
}

}  // namespace velquora
