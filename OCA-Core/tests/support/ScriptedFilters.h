#pragma once

// Scripted subclasses of the filters, the EQ band and the signal generator.

#include "CqvOcaFilterLx.h"
#include "HookScript.h"
#include "OcaFilterArbitraryCurve.h"
#include "OcaFilterClassical.h"
#include "OcaFilterFIR.h"
#include "OcaFilterParametric.h"
#include "OcaFilterPolynomial.h"
#include "OcaSignalGenerator.h"

SCRIPTED_CLASS(ScriptedFilterClassical, OcaFilterClassical,
               SCRIPTED_PAIR(Frequency, float, float)
                   SCRIPTED_PAIR(Passband, OcaFilterPassband, OcaFilterPassband)
                       SCRIPTED_PAIR(Shape, OcaClassicalFilterShape, OcaClassicalFilterShape)
                           SCRIPTED_PAIR(Order, unsigned short, unsigned short)
                               SCRIPTED_PAIR(Parameter, float, float));

#define SCRIPTED_PARAMETRIC                                                                        \
    SCRIPTED_PAIR(Frequency, float, float)                                                         \
    SCRIPTED_PAIR(Shape, OcaParametricEQShape, OcaParametricEQShape)                               \
    SCRIPTED_PAIR(Q, float, float)                                                                 \
    SCRIPTED_PAIR(PassbandGain, float, float)

SCRIPTED_CLASS(ScriptedFilterParametric, OcaFilterParametric, SCRIPTED_PARAMETRIC);

SCRIPTED_CLASS(ScriptedFilterLx, CqvOcaFilterLx,
               SCRIPTED_PARAMETRIC SCRIPTED_PAIR(Order, unsigned char, unsigned char)
                   SCRIPTED_PAIR(SecondFrequency, float, float) SCRIPTED_PAIR(SecondQ, float, float)
                       SCRIPTED_PAIR(SecondPassbandGain, float, float)
                           SCRIPTED_PAIR(SecondOrder, unsigned char, unsigned char)
                               SCRIPTED_PAIR(FilterEnabled, bool, bool));

SCRIPTED_CLASS(ScriptedFilterFIR, OcaFilterFIR,
               SCRIPTED_PAIR(Coefficients, OcaList<float>, OcaList<float> const &)
                   SCRIPTED_PAIR(SampleRate, float, float));

SCRIPTED_CLASS(ScriptedFilterArbitraryCurve, OcaFilterArbitraryCurve,
               SCRIPTED_PAIR(TransferFunction, OcaTransferFunction, OcaTransferFunction const &)
                   SCRIPTED_PAIR(SampleRate, float, float));

SCRIPTED_CLASS(
    ScriptedFilterPolynomial, OcaFilterPolynomial,
    SCRIPTED_PAIR(SampleRate, float, float)
        OcaStatus GetCoefficientsValue(OcaList<float> &a, OcaList<float> &b) const override {
            OcaStatus const status = script.Read();
            return status != OCASTATUS_OK ? status : Base::GetCoefficientsValue(a, b);
        } OcaStatus SetCoefficientsValue(OcaList<float> const &, OcaList<float> const &)
            override { return script.Apply("Coefficients"); });

SCRIPTED_CLASS(
    ScriptedSignalGenerator, OcaSignalGenerator,
    SCRIPTED_PAIR(Frequency1, float, float) SCRIPTED_PAIR(Frequency2, float, float)
        SCRIPTED_PAIR(Level, float, float) SCRIPTED_PAIR(Waveform, OcaWaveformType, OcaWaveformType)
            SCRIPTED_PAIR(SweepType, OcaSweepType, OcaSweepType)
                SCRIPTED_PAIR(SweepTime, float, float) SCRIPTED_PAIR(SweepRepeat, bool, bool)
                    SCRIPTED_GETTER(Generating, bool) OcaStatus StartValue() override {
                        return script.Apply("Start");
                    } OcaStatus StopValue() override { return script.Apply("Stop"); });
