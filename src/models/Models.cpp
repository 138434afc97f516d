// The table of the models by the setting's value.
#include "models/Models.h"

#include <iterator>

#include "models/AzimuthalEqualArea.h"
#include "models/AzimuthalEquidistant.h"
#include "models/Band.h"
#include "models/ConformalSquare.h"
#include "models/Hyperboloid.h"
#include "models/InvertedPoincare.h"
#include "models/Joukowsky.h"
#include "models/KleinDisk.h"
#include "models/OrthographicHemisphere.h"
#include "models/PoincareDisk.h"
#include "models/Ring.h"
#include "models/UpperHalfPlane.h"
#include "scene/DrawSettings.h"

namespace velquora {

namespace {

// Builds a table row from the static functions of a model type, so a model needs no base class or
// object; a type lacking one of them, or with another signature, fails to compile.
template <typename Model>
constexpr ModelMap MapOf() {
  return {&Model::Forward, &Model::Inverse, &Model::JacobianAt, &Model::Region, Model::kGeodesics};
}

// In the order of the setting's values.
constexpr ModelMap kModels[] = {
    MapOf<PoincareDisk>(),
    MapOf<KleinDisk>(),
    MapOf<UpperHalfPlane>(),
    MapOf<Band>(),
    MapOf<OrthographicHemisphere>(),
    MapOf<InvertedPoincare>(),
    MapOf<AzimuthalEquidistant>(),
    MapOf<AzimuthalEqualArea>(),
    MapOf<Joukowsky>(),
    MapOf<Ring>(),
    MapOf<Hyperboloid>(),
    MapOf<ConformalSquare>(),
};
// Catches a missing or extra row, but not two rows swapped, which would still compile and give the
// wrong model.
static_assert(std::size(kModels) == std::size(kModelNames));
// Ties the last row, index 11 of twelve, to the square model's value.
static_assert(kSquareModel + 1 == static_cast<int>(std::size(kModels)));

}  // namespace

const ModelMap& ModelFor(int model) {
  // Both ends are checked before indexing: -1 and 12 alike give the Poincaré row.
  if (model < 0 || model >= static_cast<int>(std::size(kModels))) return kModels[kPoincareModel];
  return kModels[model];
}

}  // namespace velquora
