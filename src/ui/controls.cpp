#include "ui/controls.h"

namespace qv::ui {

namespace {

template <class W>
W* place(W* w, const QString& name, QRect geometry, const QString& tooltip)
{
    w->setObjectName(name);
    w->setGeometry(geometry);
    if (!tooltip.isEmpty())
        w->setToolTip(tooltip);
    return w;
}

}  // namespace

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                        const QString& tooltip)
{
    return place(new QPushButton(caption, parent), name, geometry, tooltip);
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                  const QString& tooltip)
{
    return place(new QLabel(caption, parent), name, geometry, tooltip);
}

TextCell* makeTextCell(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                       const QString& tooltip)
{
    auto* cell = place(new TextCell(parent), name, geometry, tooltip);
    // A new box is empty with its cursor at the start already; setting no
    // text would only run the box's change notices (a good part of building
    // a grid of them).
    if (!text.isEmpty()) cell->setCellText(text);
    return cell;
}

void fillBox(QWidget* box, const QColor& colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

void fillBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace qv::ui
