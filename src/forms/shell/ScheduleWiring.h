#pragma once
// Opens the set-up window "Schema Opzet" for the main window and carries its outcome over to the main
// window's command groups; the set-up window itself knows nothing of the main window.
#include "engine/ScheduleMode.h"

namespace tandemx {

struct AppState;
class MainWindow;
class ScheduleSetupWindow;

// "Schema met &Namen" (mode 1) and "Schema met &Paren" (mode 2): opens the set-up window of the main
// window (created on first use) and, on "&OK", switches the main window's overview commands on, and its
// match commands when the key data keep games.
void OpenScheduleSetup(AppState& state, MainWindow& window, engine::ScheduleMode mode);
// The set-up window of the main window, created on first use.
ScheduleSetupWindow& scheduleForm(AppState& state, MainWindow& window);

// "&Herplannen vanaf ronde..." (also the overview window's "He&rplannen..."): the re-plan dialog; a plan
// taken over is shown by every open overview.
void OpenReplan(AppState& state, MainWindow& window);

} // namespace tandemx
