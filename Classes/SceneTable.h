// The one place that knows every screen.
#pragma once

#include "framework/Navigation.h"

/// Installs the scene table, and hands the core its upward calls.
void connectFeatures();
