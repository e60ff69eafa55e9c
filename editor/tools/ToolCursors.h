#pragma once

#include <QCursor>

// The mouse cursor over every editor while the Format Painter is on: a brush.
QCursor PainterCursor();
