/*
 * Checks that TabStops collects a layout's focusable controls in reading order and that
 * SetTabOrder links them so Tab visits them in that order. The grid is deliberately filled out of
 * order: the lower-right cell first, then the group box, then the upper-left field.
 */
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "UiTestSupport.h"
#include "ui/TabOrder.h"

using namespace tablesmith::ui;

namespace {

// Object names in the vector's order, so a list comparison checks the order as well as the
// members.
QStringList Names(const std::vector<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* widget : widgets) names << widget->objectName();
  return names;
}

template <typename T>
T* Named(const char* name, T* widget) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

class TabOrderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tablesmith::test::InstallQuietMessageHandler(); }

  // A grid is read row by row whatever order its cells were filled in; the
  // controls inside a group box count where the box stands; labels and other
  // controls that take no focus are passed over.
  void stopsFollowTheReadingOrderOfTheLayout() {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* lowerRight = new QHBoxLayout;
    lowerRight->addWidget(Named("D", new QLineEdit));
    lowerRight->addWidget(Named("E", new QPushButton));
    grid->addLayout(lowerRight, 1, 1);
    auto* box = Named("BOX", new QGroupBox);
    auto* form = new QFormLayout(box);
    form->addRow(new QLabel(QStringLiteral("b:")), Named("B", new QLineEdit));
    form->addRow(new QLabel(QStringLiteral("c:")), Named("C", new QLineEdit));
    grid->addWidget(box, 0, 1);
    grid->addWidget(Named("A", new QLineEdit), 0, 0);
    // PICTURE is a label and takes no focus, so it must not appear among the stops.
    grid->addWidget(Named("PICTURE", new QLabel), 1, 0);

    const std::vector<QWidget*> stops = TabStops(*grid);
    QCOMPARE(Names(stops), QStringList({"A", "B", "C", "D", "E"}));

    SetTabOrder(stops);
    QStringList chain;
    // Walks the focus chain from the first stop and counts only widgets that take Tab focus, until
    // as many names as stops are gathered. Widgets that take no focus in between are passed over.
    for (QWidget* widget = stops.front(); chain.size() < int(stops.size());
         widget = widget->nextInFocusChain()) {
      if (widget->focusPolicy() & Qt::TabFocus) chain << widget->objectName();
    }
    QCOMPARE(chain, QStringList({"A", "B", "C", "D", "E"}));
  }
};

QTEST_MAIN(TabOrderTest)
#include "TabOrderTest.moc"
