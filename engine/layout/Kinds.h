// The kinds of layout element, and what each attribute does to the node of its kind.
#pragma once

#include "engine/layout/Blueprint.h"

namespace engine {

/// The blueprint of the element alone, without its children. Throws xml::Fault.
Blueprint compileAttributes(const Element& element, const Theme& theme);

}  // namespace engine
