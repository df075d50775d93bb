// Each analysis program's input files written into its run folder from the
// spectrum being analysed, with the questions the program's run asks first.
// The Fit menu's drivers and the command line's batch both write them here, so
// a batch row comes from the very files the workbench would give the program.
#pragma once

#include <optional>
#include <string>
#include "workbench/analysis/programs/tornal2_settings.h"
#include "workbench/analysis/programs/varselec_selection.h"
#include "workbench/analysis/runner.h"
#include "workbench/platform/dialog_view.h"
#include "workbench/state/analysis_choices.h"
#include "workbench/state/spectrum.h"

namespace ellipton {

using VarselecDialogView = DialogView<VarselecSelection>;
using Tornal2DialogView = DialogView<Tornal2SettingsForm>;

// The structure model of self-consistent version 2 (1..4; anything else is 1),
// its file in the program folder and the name the result is given.
int Tornal2Model(const Tornal2Settings& settings);
const char* Tornal2ModelFile(int model);
const char* Tornal2ModelName(int model);

// tornal3_mod: INPUT.
void WriteTornal3Inputs(const Spectrum& spectrum, const RunFolder& folder);

// Self-consistent version 2: asks its settings (stored when confirmed), then
// writes test.dat and the chosen model's file as ssdata, from programDir or, for
// a chosen reference set, from modelFolder (MethodUnavailable when the set gives
// no file of that model). False when cancelled.
bool WriteTornal2Inputs(const Spectrum& spectrum, Tornal2Settings& stored, const RunFolder& folder,
                        Tornal2DialogView& settings, const std::string& programDir,
                        const std::string& modelFolder = {});

// K2D: GD.DAT. When the run has no weights.dat (the program folder had none to
// copy from programDir), nothing is written and the message for the user is returned.
std::optional<std::string> WriteK2dInputs(const Spectrum& spectrum, const RunFolder& folder,
                                          const std::string& programDir);

// CONTIN: CONTIN.IN.
void WriteContinInputs(const Spectrum& spectrum, const RunFolder& folder);

// Varselec: s.dta from the run's s.ori or programDir's (which names the reference
// proteins the selection offers), then the selection (stored when confirmed),
// then n.dta, b.dta and comctl.dta. False when cancelled or when the spectrum has
// no point.
bool WriteVarselecInputs(const Spectrum& spectrum, VarselecChoices& stored, const RunFolder& folder,
                         VarselecDialogView& selection, const std::string& programDir);

}  // namespace ellipton
