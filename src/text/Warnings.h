#pragma once
// Problems a run survives (a translation or a settings file that cannot be read):
// each is reported once, to wherever the run shows them. main sends them to
// standard error; without a sink, as in the unit tests, they are dropped.

#include <QString>
#include <functional>

using WarningSink = std::function<void(const QString& message)>;

void SetWarningSink(WarningSink sink);
void Warn(const QString& message);
