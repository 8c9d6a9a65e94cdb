#pragma once
// Small makers for the controls of a screen: name, caption, tooltip and an
// absolute position on the 1024 x 768 layout. Names of control-array members
// come from controlName("txtnumber", 21).
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv::ui {

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                        const QString& tooltip = {});
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry,
                  const QString& tooltip = {});
TextCell* makeTextCell(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                       const QString& tooltip = {});

// A text box's fill colour (behind its text).
void fillBox(QWidget* box, const QColor& colour);
// A control's whole background, filled: a box's, a label's or a button's.
void fillBackground(QWidget* w, const QColor& colour);

}  // namespace qv::ui
