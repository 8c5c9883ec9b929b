// The enemy status row on the shipped in-game screen: one icon per enemy, marked dead in kill
// order, removed by Show and never created by it.
#include <gtest/gtest.h>

#include "PanelsFixture.h"
#include "ui/panels/InGamePanel.h"

using namespace panels_test;

namespace {

struct Marks {
    int shown = 0;  // icons active under the row
    int dead = 0;   // of those, with the dead mark shown
};

Marks Count(const Ui::EnemyStatus& status) {
    Marks m;
    for (auto& icon : status.enemyCounts()) {
        if (!icon || !icon->object().activeInHierarchy()) continue;
        ++m.shown;
        EXPECT_TRUE(icon->countImage->object().activeInHierarchy());
        if (icon->deadImage->object().activeInHierarchy()) ++m.dead;
        EXPECT_EQ(icon->isDead, icon->deadImage->object().activeSelf());
    }
    return m;
}

}  // namespace

TEST(EnemyStatus, OneIconPerEnemyMarkedDeadInKillOrderAndLaidOutInARow) {
    PanelsWorld pw;
    auto* panel = pw.Place("UI/InGamePanel")->GetComponent<Panels::InGamePanel>();
    Ui::EnemyStatus* status = panel->enemyStatus();
    ASSERT_NE(status, nullptr);
    status->SetEnemyCount(3);
    pw.Frames(1);
    ASSERT_EQ(status->enemyCounts().size(), 3u);
    EXPECT_EQ(status->object().childCount(), 3u);
    Marks m = Count(*status);
    EXPECT_EQ(m.shown, 3);
    EXPECT_EQ(m.dead, 0);

    // The row's layout puts the icons side by side, left to right in creation order.
    float lastRight = -1;
    for (auto& icon : status->enemyCounts()) {
        engine::Rect r = icon->GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_GT(r.width, 0.0f);
        EXPECT_GT(r.x, lastRight);
        lastRight = r.x + r.width;
    }

    panel->UpdateEnemyStatus();
    EXPECT_TRUE(status->enemyCounts()[0]->isDead);
    EXPECT_FALSE(status->enemyCounts()[1]->isDead);
    // More kills than icons change nothing more.
    for (int i = 0; i < 4; ++i) panel->UpdateEnemyStatus();
    m = Count(*status);
    EXPECT_EQ(m.shown, 3);
    EXPECT_EQ(m.dead, 3);
    EXPECT_EQ(panel->deadMarks(), 3);

    // A new count replaces the icons; a level without enemies gets none.
    status->SetEnemyCount(2);
    EXPECT_EQ(Count(*status).dead, 0);
    pw.Frames(1);
    EXPECT_EQ(status->object().childCount(), 2u);
    status->SetEnemyCount(0);
    panel->UpdateEnemyStatus();
    pw.Frames(1);
    EXPECT_EQ(status->object().childCount(), 0u);
    EXPECT_EQ(panel->enemyMarks(), 0);
}

TEST(EnemyStatus, ShowRemovesTheIconsAtOnceAndCreatesNone) {
    PanelsWorld pw;
    auto* panel = pw.Place("UI/InGamePanel")->GetComponent<Panels::InGamePanel>();
    Ui::EnemyStatus* status = panel->enemyStatus();
    status->SetEnemyCount(4);
    panel->UpdateEnemyStatus();
    pw.Frames(1);
    std::vector<engine::Ref<Ui::EnemyCount>> old = status->enemyCounts();

    panel->Show();
    EXPECT_EQ(panel->enemyMarks(), 0);
    for (auto& icon : old) EXPECT_FALSE(icon->object().activeInHierarchy());  // gone from the screen now
    pw.Frames(1);
    for (auto& icon : old) EXPECT_FALSE(icon);  // and destroyed at the end of the frame
    EXPECT_EQ(status->object().childCount(), 0u);
    // The template itself is untouched and still makes icons.
    status->SetEnemyCount(1);
    EXPECT_EQ(Count(*status).shown, 1);
}
