// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_box.hpp"

#include "ui/page_controls.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"
#include "zud4_version.hpp"

#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

using zud4::ui::LinkLabel;
using zud4::ui::make_label;

namespace {

// The picture is drawn large and shown at this size.
constexpr QSize ICON_SIZE(65, 57);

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

LinkLabel* make_link(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new LinkLabel(text, parent);
    label->setObjectName(name);
    // Underlined by the font: the style sheet's text-decoration is not drawn on a label.
    QFont font = zud4::ui::list_font();
    font.setUnderline(true);
    label->setFont(font);
    // Drawn in the palette's link colour, which a dark palette keeps readable.
    label->setForegroundRole(QPalette::Link);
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
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setFixedSize(ICON_SIZE);
    icon->setScaledContents(true);
    icon->setPixmap(program_picture());

    product_ = make_label(QStringLiteral("ProductName"), QString(), panel);
    version_ = make_label(QStringLiteral("Version"), QString(), panel);
    copyright_ = make_label(QStringLiteral("Copyright"), QString(), panel);
    comments_ = make_label(QStringLiteral("Comments"), QString(), panel);

    welcome_ = make_label(QStringLiteral("Label1"), QString(), this);
    welcome_->setFont(zud4::ui::list_font());

    LinkLabel* first = make_link(QStringLiteral("Label2"), settings_.first_forum_name, this);
    // The first link stands on the system's scroll-bar grey, on which only a dark blue reads whatever
    // the palette.
    first->setStyleSheet(QStringLiteral("color: blue; background-color: #c8c8c8;"));
    LinkLabel* second = make_link(QStringLiteral("Label3"), settings_.second_forum_name + QLatin1Char(' '), this);

    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("OKButton"));
    ok_->setDefault(true);

    // The picture with the name and version beside it and the credits below, in a sunken panel; under
    // the panel the welcome, the two links and the button, each centred.
    auto* credits = new QGridLayout(panel);
    credits->addWidget(icon, 0, 0, 2, 1);
    credits->addWidget(product_, 0, 1);
    credits->addWidget(version_, 1, 1);
    credits->addWidget(copyright_, 2, 0, 1, 2);
    credits->addWidget(comments_, 3, 0, 1, 2);
    credits->setColumnStretch(1, 1);
    auto* box = new QVBoxLayout(this);
    box->addWidget(panel);
    for (QWidget* line : std::initializer_list<QWidget*>{welcome_, first, second, ok_}) {
        box->addWidget(line, 0, Qt::AlignHCenter);
    }
    // A fixed-size box, as large as its texts in the language shown.
    box->setSizeConstraint(QLayout::SetFixedSize);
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
        layout()->activate();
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
