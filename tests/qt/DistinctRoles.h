#pragma once

#include <QColor>
#include <QPalette>
#include <utility>

// A theme whose every role has a colour of its own, so that a control drawn in one role where it
// should take another shows it: in Qt's default palette the window's text and the fields' are
// both black. The Qt widget tests and the behaviour suite's Qt driver share it.
inline QPalette DistinctRoles() {
    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x60, 0x30, 0x00)},
        {QPalette::WindowText, QColor(0xff, 0xff, 0xff)},
        {QPalette::Base, QColor(0xff, 0xff, 0xe0)},
        {QPalette::AlternateBase, QColor(0xe0, 0xe0, 0xff)},
        {QPalette::Text, QColor(0x00, 0x00, 0x80)},
        {QPalette::Button, QColor(0x30, 0x60, 0x30)},
        {QPalette::ButtonText, QColor(0xff, 0xff, 0x00)},
        {QPalette::BrightText, QColor(0xff, 0x80, 0x80)},
        {QPalette::Light, QColor(0x90, 0xc0, 0x90)},
        {QPalette::Midlight, QColor(0x70, 0xa0, 0x70)},
        {QPalette::Mid, QColor(0x20, 0x40, 0x20)},
        {QPalette::Dark, QColor(0x10, 0x30, 0x10)},
        {QPalette::Shadow, QColor(0x08, 0x08, 0x08)},
        {QPalette::Highlight, QColor(0x80, 0x00, 0x80)},
        {QPalette::HighlightedText, QColor(0x00, 0xff, 0xff)},
        {QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80)},
        {QPalette::Link, QColor(0x00, 0x80, 0xff)},
        {QPalette::LinkVisited, QColor(0x80, 0x40, 0xff)},
        {QPalette::ToolTipBase, QColor(0xff, 0xe0, 0xc0)},
        {QPalette::ToolTipText, QColor(0x40, 0x00, 0x40)},
    };
    for (const auto &[role, colour] : roles) {
        palette.setColor(role, colour);
    }
    return palette;
}
