#pragma once

class QWidget;

// Centres a window on the screen.
void PlaceWindow(QWidget& w);
