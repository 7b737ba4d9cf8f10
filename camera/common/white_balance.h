// White balance: the three gains FG_SCALINGFACTOR_RED, _GREEN and _BLUE of a
// colour camera, each written as a double to its coefficient register.
//
// The gains are the same feature in every family; what a family names is
// where its coefficients are and the gains' range. The feature reads both
// from a source S:
//
//   S::registers   white_balance::GainRegisters: the red, green and blue
//                  coefficient registers by pattern
//   S::range       WhiteBalanceConstants: the gains' range
//
// A design names them in its traits (using WhiteBalanceTables = ...; static
// constexpr WhiteBalanceConstants whiteBalance = ...), which DesignGains<D>
// reads; a family that keeps its coefficients elsewhere (the Bayer stage of
// the area family, camera/area/bayer.h) gives a source of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "camera/camera.h"
#include "camera/parameter_contract.h"
#include "camera/parameter_handlers.h"
#include "registers/register_check.h"
#include "registry/sdk_parameter_ids.h"

namespace brix { namespace wrapper {

// The range of the white-balance gains.
struct WhiteBalanceConstants {
    double whiteBalanceGainMin;
    double whiteBalanceGainMax;
};

namespace white_balance {

enum Colour : std::size_t { Red, Green, Blue };

// The gains' step: the coefficients hold 10 fraction bits (1 / 1024).
constexpr double kGainStep = 1.0 / 1024;

// The coefficient registers of one camera: red, green, blue.
struct GainRegisters {
    RegisterName coefficient[3];
};

// The white-balance stage of each camera process of its own
// (using WhiteBalanceTables = white_balance::ProcessTables).
struct ProcessTables {
    static constexpr GainRegisters registers = {{
        RegisterName{"Device1_Process{c}_WhiteBalance_White_RedCoefficient"},
        RegisterName{"Device1_Process{c}_WhiteBalance_White_GreenCoefficient"},
        RegisterName{"Device1_Process{c}_WhiteBalance_White_BlueCoefficient"},
    }};
};

// The source of a design that names its white balance in its traits.
template <class D>
struct DesignGains {
    static constexpr const GainRegisters& registers = D::WhiteBalanceTables::registers;
    static constexpr WhiteBalanceConstants range = D::whiteBalance;
};

// The values 0.0 .. max with NaN and infinities refused; the gain is stored,
// then written as a double; a refused write restores the cached gain.
template <class D, class S, Colour C>
void setGain(Camera<D>& cam, double value, bool throwOnError) {
    if (!contract::check(throwOnError, [&] {
            contract::requireFiniteRange(value, S::range.whiteBalanceGainMin, S::range.whiteBalanceGainMax);
        })) {
        return;
    }
    double& cell = C == Red ? cam.cache().FG_SCALINGFACTOR_RED
                 : C == Green ? cam.cache().FG_SCALINGFACTOR_GREEN
                              : cam.cache().FG_SCALINGFACTOR_BLUE;
    contract::storeAndAct(cell, value, throwOnError, [&] {
        const double gain = cell;
        cam.writeRegister(S::registers.coefficient[C], &gain, FG_PARAM_TYPE_DOUBLE);
    });
}

template <class D, Colour C>
void getGain(Camera<D>& cam, double* out) {
    *out = C == Red ? cam.cache().FG_SCALINGFACTOR_RED
         : C == Green ? cam.cache().FG_SCALINGFACTOR_GREEN
                      : cam.cache().FG_SCALINGFACTOR_BLUE;
}

// The coefficient registers of a source S (registers/register_check.h).
template <class S, class Visit>
constexpr void forEachRegister(Visit& visit) {
    for (const RegisterName& coefficient : S::registers.coefficient) visit(coefficient);
}

// The three gains in the order of their identifiers.
template <class D, class S>
HandlerList gainHandlers() {
    static_assert(designHasRegisters<D>([](auto& visit) { white_balance::forEachRegister<S>(visit); }));
    static constexpr ParameterHandler rows[] = {
        settable<&setGain<D, S, Red>, &getGain<D, Red>>(sdk::FG_SCALINGFACTOR_RED),
        settable<&setGain<D, S, Blue>, &getGain<D, Blue>>(sdk::FG_SCALINGFACTOR_BLUE),
        settable<&setGain<D, S, Green>, &getGain<D, Green>>(sdk::FG_SCALINGFACTOR_GREEN),
    };
    return rows;
}

}  // namespace white_balance

// The gains of a design that names its white balance in its traits.
template <class D>
HandlerList whiteBalanceHandlers() {
    return white_balance::gainHandlers<D, white_balance::DesignGains<D>>();
}

}}  // namespace brix::wrapper
