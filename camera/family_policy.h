// What a family of designs decides for the common code, stated by every
// family in full: its Family struct derives from FamilyBase and defines
//
//   template <class D>
//   static constexpr FamilyPolicy<D> policy = {
//       .eventOwnNamesPerCamera = D::member.eventOwnNamesPerCamera,
//       .loadChecksEveryKeyFirst = D::member.loadChecksEveryKeyFirst,
//       .directRegister64BitMaximumSigned = D::member.directRegister64BitMaximumSigned,
//       .setCameraDefaults = noCameraDefaults<D>,
//       .setBoardDefaults = noBoardDefaults<D>,
//       .setDerivedDefaults = noDerivedDefaults<D>,
//   };
//
// Every field is named (missing initialisers are errors in this project), a
// misspelt field or hook does not compile, and a hook the family does not
// have is named as FamilyBase's empty one. The switches in which a family's
// members differ are read from the design row's member (camera/design_row.h).
#pragma once

#include <cstdint>

#include "registry/camera_derived_state.h"

namespace brix { namespace wrapper {

// D: the design's traits class (D::Cache, D::Family::BoardState).
template <class D>
struct FamilyPolicy {
    using Cache = typename D::Cache;
    using BoardState = typename D::Family::BoardState;

    // The event registry registers the design events' own names again
    // before each camera's block of rows.
    bool eventOwnNamesPerCamera;
    // A configuration load reads every key of its port sections before it
    // applies any, so that a file lacking one changes nothing.
    bool loadChecksEveryKeyFirst;
    // Direct-access nodes of 64-bit registers end at 2^63 - 1.
    bool directRegister64BitMaximumSigned;

    // Constructor defaults that name their camera: applied by the applet
    // object's constructor and to camera n's start-up defaults.
    void (*setCameraDefaults)(Cache& cache, std::uint32_t camera);
    // The board state's start, from camera 0's cache defaults.
    void (*setBoardDefaults)(BoardState& board, const Cache& camera0);
    // A camera's derived state before the design's texts are read.
    void (*setDerivedDefaults)(CameraDerivedState& state);
};

// The empty hooks a family names where it has none of its own.
struct FamilyBase {
    template <class D>
    static void noCameraDefaults(typename D::Cache&, std::uint32_t) {}
    template <class D>
    static void noBoardDefaults(typename D::Family::BoardState&, const typename D::Cache&) {}
    template <class D>
    static void noDerivedDefaults(CameraDerivedState&) {}
};

}}  // namespace brix::wrapper
