/*
 * Walks a layout tree in reading order to collect the widgets that Tab stops at, then chains them
 * with QWidget::setTabOrder. Grid items are sorted by cell. Nested layouts are searched where they
 * stand, as is the own layout of a widget that takes no Tab focus.
 */
#include "ui/TabOrder.h"

#include <QGridLayout>
#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace tablesmith::ui {
namespace {

// The layout's items in reading order. Only a grid's items can be added in
// another order than the one they are shown in.
std::vector<QLayoutItem*> ItemsInReadingOrder(const QLayout& layout) {
  struct Placed {
    int row, column;
    QLayoutItem* item;
  };
  std::vector<Placed> placed;
  const auto* grid = qobject_cast<const QGridLayout*>(&layout);
  for (int index = 0; index < layout.count(); ++index) {
    // Outside a grid, each item gets row 0 and its index as column, so the sort keeps the layout's
    // own order. In a grid, an item added at row 1 before one at row 0 ends up after it.
    int row = 0, column = index, rowSpan = 0, columnSpan = 0;
    if (grid) grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    placed.push_back({row, column, layout.itemAt(index)});
  }
  // A stable sort keeps items in the same cell in the order they were added.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  std::vector<QLayoutItem*> items;
  for (const Placed& each : placed) items.push_back(each.item);
  return items;
}

void CollectTabStops(const QLayout& layout, std::vector<QWidget*>& stops) {
  for (QLayoutItem* item : ItemsInReadingOrder(layout)) {
    if (const QLayout* inner = item->layout()) {
      CollectTabStops(*inner, stops);
    } else if (QWidget* widget = item->widget()) {
      // A widget that takes Tab focus is a stop itself, and its children are not searched.
      if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
        stops.push_back(widget);
      } else if (const QLayout* own = widget->layout()) {
        CollectTabStops(*own, stops);
      }
    }
  }
}

}  // namespace

std::vector<QWidget*> TabStops(const QLayout& layout) {
  std::vector<QWidget*> stops;
  CollectTabStops(layout, stops);
  return stops;
}

void SetTabOrder(const std::vector<QWidget*>& stops) {
  // Links each stop to the next one; with fewer than two stops nothing is set.
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace tablesmith::ui
