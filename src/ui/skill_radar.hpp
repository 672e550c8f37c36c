// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A radar chart of skill groups for one to three players side by side: each group is the average of
// some technical attributes shown 0..99, so players of every position compare on one scale.

#include "player/attribute_catalogue.hpp"

#include <QString>
#include <QWidget>

#include <span>
#include <string_view>
#include <vector>

class QCategoryAxis;
class QChart;
class QChartView;

namespace zud4::ui {

struct SkillGroup
{
    const char* caption; // translated through SkillRadar's context
    std::span<const std::string_view> keys; // attribute keys
};

[[nodiscard]] std::span<const SkillGroup> skill_groups();
// The average shown value of each group's attributes, in skill_groups() order.
[[nodiscard]] std::vector<double> skill_group_averages(const AttributeValues& values);

struct RadarPlayer
{
    QString name;
    AttributeValues values;
};

class SkillRadar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MAX_PLAYERS = 3;

    explicit SkillRadar(QWidget* parent = nullptr);

    // One series per player; players after the third are left out.
    void set_players(std::span<const RadarPlayer> players);
    [[nodiscard]] QChart* chart() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QChartView* view_ = nullptr;
    QCategoryAxis* groups_ = nullptr; // owned by the chart
};

} // namespace zud4::ui
