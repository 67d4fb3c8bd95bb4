#pragma once

#include <vector>

class QLayout;
class QWidget;

namespace tablesmith::ui {

// The controls that Tab stops at, in the reading order of `layout`: a box or
// form layout in its own order, a grid row by row and left to right, the
// controls inside a box (a group box, say) where the box stands.
std::vector<QWidget*> TabStops(const QLayout& layout);

// Makes Tab move through `stops` in the order given.
void SetTabOrder(const std::vector<QWidget*>& stops);

}  // namespace tablesmith::ui
