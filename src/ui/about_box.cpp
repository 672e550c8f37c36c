// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_box.hpp"

#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"
#include "zud4_version.hpp"

#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <utility>

using zud4::ui::LinkLabel;

namespace {

// The program's picture: a ball on a pitch, drawn rather than shipped as a file.
QPixmap program_picture()
{
    QPixmap picture(126, 126);
    picture.fill(QColor(0x2e, 0x7d, 0x32));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(0, 63, 126, 63);
    painter.drawEllipse(QPoint(63, 63), 30, 30);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(QPoint(63, 63), 20, 20);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(63, 63), 7, 7);
    return picture;
}

QLabel* make_label(const QString& name, const QString& text, QWidget* parent, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    // The CJK fallback fonts are taller than the designed 8-point font: grow rather than clip.
    label->resize(label->size().expandedTo(label->sizeHint()));
    return label;
}

LinkLabel* make_link(const QString& name, const QString& text, QWidget* parent, const QRect& rect)
{
    auto* label = new LinkLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    // Underlined by the font: the style sheet's text-decoration is not drawn on a label.
    QFont font = zud4::ui::list_font();
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    // Tall enough for the underline below the glyphs.
    label->resize(label->size().expandedTo(label->sizeHint()));
    return label;
}

} // namespace

TAboutBox::TAboutBox(zud4::ui::AboutSettings settings, UrlOpener open_url, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , settings_(std::move(settings))
    , open_url_(std::move(open_url))
{
    if (!open_url_) {
        open_url_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    }
    setObjectName(QStringLiteral("AboutBox"));
    setModal(false);
    setFont(zud4::ui::dialog_font());
    setFixedSize(330, 228);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setGeometry(8, 8, 313, 129);
    panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(8, 8, 65, 57);
    icon->setScaledContents(true);
    icon->setPixmap(program_picture());

    product_ = make_label(QStringLiteral("ProductName"), QString(), panel, {88, 16, 162, 13});
    version_ = make_label(QStringLiteral("Version"), QString(), panel, {88, 40, 87, 13});
    copyright_ = make_label(QStringLiteral("Copyright"), QString(), panel, {8, 80, 150, 13});
    comments_ = make_label(QStringLiteral("Comments"), QString(), panel, {8, 104, 72, 26});
    comments_->setWordWrap(true);

    welcome_ = make_label(QStringLiteral("Label1"), QString(), this, {71, 144, 174, 12});
    welcome_->setFont(zud4::ui::list_font());

    LinkLabel* first = make_link(QStringLiteral("Label2"), settings_.first_forum_name, this, {94, 160, 120, 12});
    // The first link stands on the system's scroll-bar grey.
    first->setStyleSheet(first->styleSheet() + QStringLiteral(" background-color: #c8c8c8;"));
    LinkLabel* second
        = make_link(QStringLiteral("Label3"), settings_.second_forum_name + QLatin1Char(' '), this, {121, 176, 72, 12});

    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    ok_->setGeometry(119, 196, 75, 25);
    ok_->setDefault(true);
    retranslate();

    connect(ok_, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    connect(first, &LinkLabel::clicked, this, &TAboutBox::Label2Click);
    connect(second, &LinkLabel::clicked, this, &TAboutBox::Label3Click);
}

void TAboutBox::retranslate()
{
    setWindowTitle(tr("关于"));
    const std::pair<QLabel*, QString> texts[] = {
        {product_, tr("软件名称: ZUD4存档编辑器       ")},
        {version_, tr("版         本: ") + QLatin1String(zud4::SHORT_VERSION) + QStringLiteral("   ")},
        {copyright_,
         tr("程序编写: ") + settings_.author_name + QLatin1Char('(') + settings_.author_handle
             + QStringLiteral(")      ")},
        {comments_, tr("特别感谢: ") + settings_.thanked_name + QStringLiteral("          ")},
        {welcome_, tr("欢迎访问VQX官方论坛与我们交流")},
    };
    for (const auto& [label, text] : texts) {
        label->setText(text);
        // The CJK fallback fonts are taller than the designed 8-point font: grow rather than clip.
        label->resize(label->size().expandedTo(label->sizeHint()));
    }
    ok_->setText(tr("关闭"));
}

void TAboutBox::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void TAboutBox::show_box()
{
    if (!placed_) {
        if (const QScreen* screen = this->screen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

void TAboutBox::OKButtonClick()
{
    hide();
}

void TAboutBox::Label2Click()
{
    open_url_(QUrl(settings_.first_forum_url));
}

void TAboutBox::Label3Click()
{
    open_url_(QUrl(settings_.second_forum_url));
}
