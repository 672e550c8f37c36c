// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skill_radar.hpp"

#include <QCategoryAxis>
#include <QChartView>
#include <QEvent>
#include <QLineSeries>
#include <QPolarChart>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <array>

namespace zud4::ui {
namespace {

using namespace std::string_view_literals;

// Draws players' skills as closed outlines on a polar chart, one angular step per skill group and
// the group's average as the radius. The position of a group in the table below is its only link
// to its average, its axis label and its point on each outline, so all of them follow that one
// order. The constructor builds the axes once; each later set of players only replaces the series
// and attaches them to those axes.
constexpr std::array SHOOTING{"shooting_technique"sv, "shot_accuracy"sv, "shot_power"sv, "attack"sv};
constexpr std::array PASSING{
    "short_pass_speed"sv, "short_pass_accuracy"sv, "long_pass_speed"sv, "long_pass_accuracy"sv};
constexpr std::array DRIBBLING{"ball_control"sv, "dribble_speed"sv, "dribble_accuracy"sv, "agility"sv};
constexpr std::array PACE{"speed"sv, "acceleration"sv, "reaction"sv};
constexpr std::array PHYSIQUE{"stamina"sv, "balance"sv, "jumping"sv, "heading"sv};
constexpr std::array DEFENDING{"defence"sv, "aggression"sv, "teamwork"sv, "mentality"sv};
constexpr std::array SET_PIECES{"free_kick_accuracy"sv, "curve"sv};
constexpr std::array GOALKEEPING{"goalkeeping"sv};

// The captions are only marked for translation here and stay source text; tr() looks them up when
// they are shown, so a language change can start from the source again. The context given must be
// the class whose tr() does the lookup.
const std::array<SkillGroup, 8> GROUPS{{
    {QT_TRANSLATE_NOOP("zud4::ui::SkillRadar", "射门"), SHOOTING},
    {QT_TRANSLATE_NOOP("zud4::ui::SkillRadar", "传球"), PASSING},
    {QT_TRANSLATE_NOOP("zud4::ui::SkillRadar", "盘带"), DRIBBLING},
    {QT_TRANSLATE_NOOP("zud4::ui::SkillRadar", "速度"), PACE},
    {QT_TRANSLATE_NOOP("zud4::ui::SkillRadar", "身体"), PHYSIQUE},
    {QT_TRANSLATE_NOOP("zud4::ui::SkillRadar", "防守"), DEFENDING},
    {QT_TRANSLATE_NOOP("zud4::ui::SkillRadar", "定位球"), SET_PIECES},
    {QT_TRANSLATE_NOOP("zud4::ui::SkillRadar", "守门"), GOALKEEPING},
}};

// The groups average attributes shown 0..99.
constexpr double SCALE_TOP = 99;
constexpr double HALF_STEP = 0.5;

} // namespace

std::span<const SkillGroup> skill_groups()
{
    return GROUPS;
}

// Each attribute weighs the same within its group: shooting values of 80, 70, 90 and 60 sum to 300
// and give 75. No group may be without keys, since its size is the divisor.
std::vector<double> skill_group_averages(const AttributeValues& values)
{
    std::vector<double> averages;
    for (const SkillGroup& group : GROUPS) {
        double sum = 0;
        for (const std::string_view key : group.keys) {
            // The lookup result is dereferenced unchecked, so every key listed in the groups must
            // exist in the attribute catalogue.
            sum += values[catalogue_position(*find_attribute(key))];
        }
        averages.push_back(sum / static_cast<double>(group.keys.size()));
    }
    return averages;
}

SkillRadar::SkillRadar(QWidget* parent)
    : QWidget(parent)
{
    // The view owns the chart given to it; a chart set later would leave its first one behind.
    auto* polar = new QPolarChart;
    view_ = new QChartView(polar, this);
    setObjectName(QStringLiteral("skillRadar"));
    view_->setObjectName(QStringLiteral("skillRadarView"));
    view_->setRenderHint(QPainter::Antialiasing);
    // A picture of the current player's values, nothing to operate: Tab passes it by.
    view_->setFocusPolicy(Qt::NoFocus);
    // The viewport is a widget of its own inside the view, so it needs the same policy.
    view_->viewport()->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    polar->setTitle(tr("技术雷达图"));
    view_->setAccessibleName(tr("技术雷达图"));
    polar->legend()->setAlignment(Qt::AlignBottom);
    groups_ = new QCategoryAxis;
    groups_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const auto count = static_cast<int>(GROUPS.size());
    // Each group half a step off the axes' zero, so no group caption stands on the radial scale.
    for (int i = 0; i < count; ++i) {
        // With eight groups the labels stand at 0.5, 1.5 up to 7.5. The axis ignores a label it
        // already has, so captions must differ from each other in every language, or later labels
        // no longer match their group's index.
        groups_->append(tr(GROUPS[static_cast<std::size_t>(i)].caption), i + HALF_STEP);
    }
    // The range of 0 to 8 is one full turn, so each group takes 45 degrees and the first stands at
    // 22.5.
    groups_->setRange(0, count);
    polar->addAxis(groups_, QPolarChart::PolarOrientationAngular);
    auto* radial = new QValueAxis;
    radial->setRange(0, SCALE_TOP);
    // Four ticks include both ends and so fall on the whole numbers 0, 33, 66 and 99.
    radial->setTickCount(4);
    radial->setLabelFormat(QStringLiteral("%d"));
    polar->addAxis(radial, QPolarChart::PolarOrientationRadial);
}

void SkillRadar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

// Labels are replaced under their old text, which keeps their places on the axis; the series hold
// numbers and the players' names and need no change.
void SkillRadar::retranslate()
{
    chart()->setTitle(tr("技术雷达图"));
    view_->setAccessibleName(tr("技术雷达图"));
    // The old labels are taken before the loop because each replacement changes the axis's own
    // list. They come in the order they were appended, which is the group order.
    const QStringList shown = groups_->categoriesLabels();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        groups_->replaceLabel(shown.at(i), tr(GROUPS[static_cast<std::size_t>(i)].caption));
    }
}

QChart* SkillRadar::chart() const
{
    return view_->chart();
}

void SkillRadar::set_players(std::span<const RadarPlayer> players)
{
    QChart* polar = chart();
    // This deletes the old series but leaves the axes on the chart for the new ones. An empty span
    // therefore leaves an empty chart.
    polar->removeAllSeries();
    const auto axes = polar->axes();
    // The count is capped at the span's size because first() must not be asked for more elements
    // than there are.
    for (const RadarPlayer& player : players.first(std::min<std::size_t>(players.size(), MAX_PLAYERS))) {
        auto* series = new QLineSeries;
        series->setName(player.name);
        const std::vector<double> averages = skill_group_averages(player.values);
        for (std::size_t i = 0; i < averages.size(); ++i) {
            series->append(static_cast<double>(i) + HALF_STEP, averages[i]);
        }
        // Back to the first group a full turn on, so the outline closes.
        series->append(static_cast<double>(averages.size()) + HALF_STEP, averages.front());
        // The series must belong to the chart before an axis can be attached to it; the chart owns
        // it from here on.
        polar->addSeries(series);
        for (QAbstractAxis* axis : axes) {
            series->attachAxis(axis);
        }
    }
}

} // namespace zud4::ui
