// The meal button of the main city.
#pragma once

namespace engine {
class Node;
}

/// Makes the panel offer the meal of the hour with its countdown, or else tell when meals are served.
void showMealPanel(engine::Node* panel);
