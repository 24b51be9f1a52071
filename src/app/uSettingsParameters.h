#pragma once
// The saved settings as the parameters of one batch, the way the main window's
// controls receive them: the stored flags, not the texts, decide whether custom
// characters and the custom format are used.

#include "generator/TPasswordParameters.h"
#include "storage/uSettings.h"

TPasswordParameters PasswordParametersFromSettings(const TSettings& settings);

// Stores the parameters into their settings keys, texts exactly as they stand.
void StorePasswordParameters(const TPasswordParameters& parameters, TSettings& settings);
