// How the pictures of stages and towers answer a press.
#pragma once

#include "framework/Ui.h"

/// Takes the button's touch listener.
inline void swellWhilePressed(Widget* button) {
    button->setTouchListener([button](const Touch& touch) {
        if (touch.phase != TouchPhase::Moved) button->setScale(touch.phase == TouchPhase::Began ? 1.1f : 1);
    });
}
