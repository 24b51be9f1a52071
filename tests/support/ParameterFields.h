#pragma once
// Every generation parameter as "Key=value", in the declarations' order, so that a
// failed comparison of two records names the fields that differ.

#include "parameters/PasswordParameters.h"

#include <QStringList>

QStringList ParameterFields(const PasswordParameters& parameters);
