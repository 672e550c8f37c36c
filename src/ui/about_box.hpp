// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/about_settings.hpp"

#include <QDialog>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace zud4::ui {
class LinkLabel;
}

// The about window: program name, version, credits and two forum links. Made once at start-up and
// only hidden when closed.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    // The opener defaults to the desktop's web browser.
    explicit TAboutBox(zud4::ui::AboutSettings settings = zud4::ui::default_about_settings(),
                       UrlOpener open_url = {},
                       QWidget* parent = nullptr);

    // Shows the box without blocking the main window, or brings it to the front.
    void show_box();

    void OKButtonClick();
    void Label2Click();
    void Label3Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The texts in the language of the installed translators.
    void retranslate();

    zud4::ui::AboutSettings settings_;
    UrlOpener open_url_;
    bool placed_ = false;
    QLabel* product_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* copyright_ = nullptr;
    QLabel* comments_ = nullptr;
    QLabel* welcome_ = nullptr;
    QPushButton* ok_ = nullptr;
};
