#pragma once
namespace tandemx {
class MainWindow;
// Connects the main window's commands to the windows that carry them out.
void wireWindows(MainWindow& window);
} // namespace tandemx
