// A world with the interface, a canvas and a click-sound table, for the small widgets: the
// panel fixture's world, with widgets built on demand from the shipped screens or in code.
#pragma once

#include "ui/panels/PanelsFixture.h"
