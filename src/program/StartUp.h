#pragma once
// The start-up and shutdown steps every run shares, window or command: the
// storage locations, the settings, the interface language and the word lists'
// folder; at the end, the settings written back.

#include <QStringList>

// Needs the application object; the parameters are the command line without the
// program's name (the language option is read from them).
void StartUp(const QStringList& parameters);

// Whether the settings are written over a Settings.ini that changed during the run.
enum class SettingsWriteBack { Always, UnlessChanged };

// Writes Settings.ini; a failure says nothing and changes no exit status, because
// the settings are a convenience. A command run, which changes no setting, keeps
// a file that changed meanwhile (the window saved, a hand edit): it is newer.
void ShutDown(SettingsWriteBack writeBack = SettingsWriteBack::Always);
