// The shipped scene "Main" through its screens: a won level pays on the win screen and goes on
// to the next level once, with the rate-us prompt at the remote rate levels; a lost level offers
// retry first and revive from the second loss; the home screen opens the shop and the settings.
#include <gtest/gtest.h>

#include <functional>

#include "ScreensFixture.h"
#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "core/Constants.h"
#include "core/flow/GameManager.h"
#include "core/flow/LevelManager.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "services/RemoteConfigController.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"
#include "ui/panels/LosePanel.h"
#include "ui/panels/RateUsPanel.h"
#include "ui/panels/ShopPanel.h"
#include "ui/panels/WinPanel.h"

using namespace panels_test;

namespace {

// Runs the shipped scene in a world built anew for each test, clicks objects by their scene path,
// and reads the results from the visible panels, the shared game data and the save store. SetUp
// prepares the world but does not load the scene, so a test can still change remote values or the
// screen size before it calls Load. Load fills levels and game, which are null until then. Play,
// KillAll, WinLevel and LevelChanged then carry the game from the home screen through a level and
// on to the next.
class MainScene : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<engine::World>();
        GlobalVariable::Of(*w).GameData.CloseTutorial = true;
        RemoteConfigController::ValuesOf(*w).minLevelShowAd = 100;  // no interstitial on the way
        // The component types have to be registered before Load, because the scene's objects are
        // built from them.
        RegisterAllComponents(w->content().registry());
        w->content().setRoot(TETHER_CONTENT_DIR);
        store = w->AddSystem<engine::SaveStore>(dir.path());
        engine::InstallUi(*w);
    }
    // Ends the world while the temporary directory still exists. The raw pointers below point into
    // that world and must not be used after this.
    void TearDown() override { w.reset(); }

    void Load() {
        ASSERT_TRUE(w->scenes().LoadScene("Main"));
        levels = Managers::LevelManager::Instance(*w);
        game = Managers::GameManager::Instance(*w);
        ASSERT_TRUE(levels && game);
        // The level is ready some frames after the scene, so a test that clicked Play at once
        // could meet a half-built level.
        ASSERT_TRUE(RunUntil([&] { return levels->levelLoaded; }, 120));
        w->Frame(kFrame);
    }
    // The condition is tested before each frame and once after the last. With one that is never
    // true, it simply runs maxFrames frames, which the shop tests use to let an animation finish.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) w->Frame(kFrame);
        return done();
    }
    engine::Object* At(const std::string& path) { return w->FindByPath(path); }
    bool Shown(const std::string& path) {
        engine::Object* o = At(path);
        // Active in the hierarchy means that the parents are active too. A path that finds nothing
        // also counts as not shown.
        return o && o->activeInHierarchy();
    }
    bool Click(const std::string& path) { return engine::ClickByPath(*w, path); }
    void Play() { ASSERT_TRUE(Click("UI/HomePanel/PlayButton")); }
    // A rewarded ad that loads at once and shows for 0.2 s.
    void ReadyRewardedAds() {
        auto* ads = w->AddSystem<engine::AdService>(*w);
        // The scenario is filled in before Initialize, so that the first ad already follows it.
        ads->scenario.rewarded.showSeconds = 0.2;
        ads->scenario.pausesApp = false;
        AdsManager::Instance(*w).Initialize();
        ASSERT_TRUE(RunUntil([&] { return AdsUtility::IsRewardedAdsReady(*w); }, 300));
    }
    void KillAll() {
        for (auto& e : levels->currentEnemies)
            if (e) e->Dead();
    }
    void WinLevel() {
        // Needs the home screen to be up, since the level is started through its play button.
        Play();
        KillAll();
        ASSERT_TRUE(RunUntil([&] { return Shown("UI/WinPanel"); }, 600));
    }
    // Runs until the level change has ended: the transfer gone, the home screen back.
    bool LevelChanged(int level) {
        return RunUntil([&] {
            // The level id alone would not do: it already moves on when the win screen opens,
            // before the transfer starts. All four conditions have to hold in the same frame.
            return !Shown("UI/LevelTransfer") && Shown("UI/HomePanel") && levels->levelLoaded &&
                   GlobalVariable::Of(*w).GameData.CurrentLevelId == level;
        }, 600);
    }

    // Members are destroyed in reverse order, so standing before w keeps the directory alive
    // longer than the world.
    testsupport::TempDir dir;
    std::unique_ptr<engine::World> w;
    // This and the two pointers below do not own what they point to; the world does.
    engine::SaveStore* store = nullptr;
    Managers::LevelManager* levels = nullptr;
    Managers::GameManager* game = nullptr;
};

}  // namespace

TEST_F(MainScene, AWinPaysFiftyOnCloseAndGoesOnToTheNextLevelOnce) {
    Load();
    const int coins = GlobalVariable::Of(*w).GameData.Coins;
    WinLevel();
    // The win itself moves the id from 1 to 2; the close button only pays and starts the change.
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.CurrentLevelId, 2);
    ASSERT_TRUE(Click("UI/WinPanel/CloseButton")) << "clickable while still transparent";
    auto* win = At("UI/WinPanel")->GetComponent<Panels::WinPanel>();
    // Called directly, so the click's own checks do not stand in the way and the method itself
    // must refuse to pay twice. The coins may rise by one DefaultAdsSpinCoins, not two.
    win->EarnDefaultCoins();  // a second tap that slips through
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.Coins, coins + Constants::DefaultAdsSpinCoins);
    EXPECT_TRUE(Shown("UI/LevelTransfer"));
    engine::LogCapture log;
    // The close has already used up the won level, so this call must be refused. If it were
    // accepted, the game could run past level 2.
    game->NextLevel();  // a late second way on
    ASSERT_TRUE(LevelChanged(2));
    EXPECT_TRUE(log.contains("GameManager.NextLevel: no won level waiting to go on; ignored")) << "the second way on is refused";
    EXPECT_EQ(At("UI/HomePanel/LevelLabel/Text")->GetComponent<engine::Text>()->text(), "关卡 2");
    EXPECT_FALSE(Shown("UI/RateUsPanel"));
    EXPECT_TRUE(levels->currentHero) << "the swapped-in level is whole";
}

TEST_F(MainScene, TheRateUsPromptOpensOncePerLevelChangeAtTheRateLevelsUntilRated) {
    // The levels are those reached, not those won: winning level 1 makes the current id 2, which
    // is in the list, and winning level 2 makes it 3.
    RemoteConfigController::ValuesOf(*w).showRateLevels = {2, 3};
    Load();
    WinLevel();
    ASSERT_TRUE(Click("UI/WinPanel/CloseButton"));
    EXPECT_TRUE(Shown("UI/RateUsPanel")) << "the win of level 1 leads to the prompt";
    EXPECT_FALSE(Shown("UI/LevelTransfer"));
    ASSERT_TRUE(Click("UI/RateUsPanel/Card/CloseButton"));
    EXPECT_FALSE(Shown("UI/RateUsPanel"));
    EXPECT_TRUE(Shown("UI/LevelTransfer")) << "closing goes on, the prompt is not offered again";
    ASSERT_TRUE(LevelChanged(2));
    // Closing is not a rating, and this is why the prompt can come back at the next level change.
    EXPECT_FALSE(GlobalVariable::Of(*w).GameData.Rated);

    // The next level change offers it again; a low rating marks the game rated.
    WinLevel();
    ASSERT_TRUE(Click("UI/WinPanel/CloseButton"));
    ASSERT_TRUE(Shown("UI/RateUsPanel"));
    ASSERT_TRUE(Click("UI/RateUsPanel/Card/Stars/Star2"));
    ASSERT_TRUE(Click("UI/RateUsPanel/Card/RateButton"));
    // No frame runs between the click and these checks: a low rating has no review to wait for, so
    // it is recorded and the level change starts at once.
    EXPECT_TRUE(GlobalVariable::Of(*w).GameData.Rated);
    EXPECT_TRUE(Shown("UI/LevelTransfer"));
}

TEST_F(MainScene, TheFirstLossOffersRetryAndTheSecondReviveOrDecline) {
    Load();
    Play();
    levels->currentHero->Dead();
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/LosePanel"); }, 300));
    EXPECT_TRUE(Shown("UI/LosePanel/RetryButton"));
    EXPECT_FALSE(Shown("UI/LosePanel/ReviveButton"));
    EXPECT_FALSE(Shown("UI/LosePanel/NoThanksButton"));
    ASSERT_TRUE(Click("UI/LosePanel/RetryButton"));
    EXPECT_FALSE(Shown("UI/LosePanel"));
    // Retry builds the level again, so the wait asks for a hero as well as the home screen; the
    // next lines use him.
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/HomePanel") && levels->currentHero; }, 120));

    Play();
    levels->currentHero->Dead();
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/LosePanel"); }, 300));
    // The loss count has to survive the retry, or this second loss would look like the first and
    // offer retry again.
    EXPECT_FALSE(Shown("UI/LosePanel/RetryButton"));
    EXPECT_TRUE(Shown("UI/LosePanel/ReviveButton"));
    EXPECT_TRUE(Shown("UI/LosePanel/NoThanksButton"));
    ASSERT_TRUE(Click("UI/LosePanel/NoThanksButton")) << "the decline works while its text is clear";
    EXPECT_FALSE(Shown("UI/LosePanel"));
    EXPECT_TRUE(RunUntil([&] { return Shown("UI/HomePanel"); }, 30));
}

TEST_F(MainScene, AGrantedReviveBringsANewHeroAndKeepsTheMarks) {
    Load();
    ReadyRewardedAds();
    auto* inGame = Panels::InGamePanel::Instance(*w);
    // Revive is offered from the second loss, so the first round ends with a retry and the second
    // stays on the lose screen.
    for (int loss = 0; loss < 2; ++loss) {
        Play();
        // Needs a second enemy: killing the last one would win the level instead of leaving a mark
        // to keep.
        if (loss == 1 && levels->currentEnemies.size() > 1) levels->currentEnemies[0]->Dead();
        levels->currentHero->Dead();
        ASSERT_TRUE(RunUntil([&] { return Shown("UI/LosePanel"); }, 300));
        if (loss == 0) {
            ASSERT_TRUE(Click("UI/LosePanel/RetryButton"));
            ASSERT_TRUE(RunUntil([&] { return Shown("UI/HomePanel") && levels->currentHero; }, 120));
        }
    }
    const int marks = inGame->deadMarks();
    // Kept for comparing addresses alone. The old hero may be gone by then, so it must not be
    // dereferenced.
    Characters::Hero* dead = levels->currentHero.get();
    ASSERT_TRUE(Click("UI/LosePanel/ReviveButton"));
    EXPECT_TRUE(Shown("UI/LosePanel")) << "nothing happens before the reward";
    ASSERT_TRUE(RunUntil([&] { return !Shown("UI/LosePanel"); }, 120));
    ASSERT_TRUE(RunUntil([&] { return levels->currentHero && levels->currentHero.get() != dead; }, 60));
    EXPECT_TRUE(inGame->object().activeSelf());
    EXPECT_EQ(inGame->deadMarks(), marks) << "the in-game panel keeps its marks";
    EXPECT_FALSE(Shown("UI/HomePanel"));
}

TEST_F(MainScene, TheEnemyCounterMarksEveryDeathOfThePlayAfterRetryAndReviveAlike) {
    // Level 1 plays with two enemies; the deaths come where the panel is not shown: between a
    // retry and its Play, and under the lose screen before a revive.
    Load();
    ReadyRewardedAds();
    auto* inGame = Panels::InGamePanel::Instance(*w);
    // One enemy dies before Play and another under the lose screen, so two are needed. Entry 1 is
    // used after entry 0 has died, which relies on the list keeping its places.
    ASSERT_GE(levels->currentEnemies.size(), 2u);
    Play();
    levels->currentHero->Dead();
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/LosePanel"); }, 300));
    ASSERT_TRUE(Click("UI/LosePanel/RetryButton"));
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/HomePanel") && levels->currentHero; }, 120));

    levels->currentEnemies[0]->Dead();  // walks into something before the player presses Play
    // Play creates the marks after the death has happened, so it has to count the enemies already
    // dead and cannot rely on hearing of each death.
    Play();
    EXPECT_EQ(inGame->enemyMarks(), static_cast<int>(levels->currentEnemies.size()));
    EXPECT_EQ(inGame->deadMarks(), 1) << "a death before Play is marked";

    levels->currentHero->Dead();
    ASSERT_TRUE(RunUntil([&] { return Shown("UI/LosePanel/ReviveButton"); }, 300));
    levels->currentEnemies[1]->Dead();  // the blast that killed him takes an enemy too, later
    ASSERT_TRUE(Click("UI/LosePanel/ReviveButton"));
    // The mark is read once the in-game panel is back, since the death came while it was hidden.
    ASSERT_TRUE(RunUntil([&] { return !Shown("UI/LosePanel") && inGame->object().activeSelf(); }, 120));
    EXPECT_EQ(inGame->deadMarks(), 2) << "a death under the lose screen is marked after the revive";
}

TEST_F(MainScene, TheHomeButtonsOpenTheShopWhereASkinIsBoughtAndWorn) {
    Load();
    ASSERT_TRUE(Click("UI/HomePanel/SettingButton"));
    EXPECT_TRUE(Shown("UI/SettingPanel"));
    ASSERT_TRUE(Click("UI/SettingPanel/Card/CloseButton"));
    EXPECT_FALSE(Shown("UI/SettingPanel"));

    ASSERT_TRUE(Click("UI/HomePanel/ShopButton"));
    auto* shop = Panels::ShopPanel::Instance(*w);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->object().activeSelf());
    EXPECT_FALSE(Panels::HomePanel::Instance(*w)->object().activeSelf());
    EXPECT_EQ(shop->items().size(), 12u);
    w->Frame(kFrame);
    // 40 frames are about 0.67 s, a little more than the slide of 0.6 s.
    RunUntil([&] { return false; }, 40);  // the container slides in

    // Item names count from 1 and items() from 0, so Item02 is items()[1] and skin 2.
    const std::string strip = "UI/ShopPanel/Container/Strip/Content/";
    ASSERT_TRUE(Click(strip + "Item02"));
    EXPECT_EQ(shop->selectedSkin(), 2);
    RunUntil([&] { return false; }, 60);  // the strip snaps to the item
    // Checked again after the snap, because the moving strip must not change the selection.
    EXPECT_EQ(shop->selectedSkin(), 2);
    EXPECT_TRUE(shop->items()[1]->frameShown());
    EXPECT_FALSE(shop->items()[0]->frameShown());
    EXPECT_TRUE(Shown("UI/ShopPanel/Container/UnlockByCoins"));
    EXPECT_FALSE(Shown("UI/ShopPanel/Container/UseSkin"));
    // Exactly the price, so the purchase leaves 0 coins and the next skin cannot be paid for.
    GlobalVariable::Of(*w).GameData.Coins = Constants::DefaultSkinCost;
    ASSERT_TRUE(Click("UI/ShopPanel/Container/UnlockByCoins"));
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.Coins, 0);
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.UnlockSkins, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Shown("UI/ShopPanel/Container/UseSkin"));
    EXPECT_EQ(shop->items()[1]->sprite(), "UI/Skins/Skin02.png");

    ASSERT_TRUE(Click(strip + "Item03"));
    RunUntil([&] { return false; }, 60);
    EXPECT_FALSE(shop->unlockByCoinsButton->IsInteractable()) << "0 coins: shown but not interactable";
    EXPECT_FALSE(Click("UI/ShopPanel/Container/UnlockByCoins"));
    // Goes round the disabled button, so the method has to refuse by itself when the coins do not
    // suffice.
    shop->UnlockSkinByCoins();
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.UnlockSkins, (std::vector<int32_t>{1, 2}));

    // Back to an owned skin, since the use button is shown for those and the unlock button for the
    // others.
    ASSERT_TRUE(Click(strip + "Item02"));
    RunUntil([&] { return false; }, 30);
    ASSERT_TRUE(Click("UI/ShopPanel/Container/UseSkin"));
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.SkinId, 2);
    auto stored = store->Load("gameData");
    ASSERT_EQ(stored.status, engine::SaveStore::SaveLoad::Ok);
    // Reads the save back without running a frame, so Use has to store the choice at once. The
    // default of -1 makes a missing key fail.
    EXPECT_EQ(stored.value.value("SkinId", -1), 2);
    EXPECT_FALSE(shop->object().activeSelf());
    EXPECT_TRUE(Panels::HomePanel::Instance(*w)->object().activeSelf());
}

TEST_F(MainScene, TheShopUnlocksByAdOnlyForAGrantedRewardWhileItIsOpen) {
    Load();
    ReadyRewardedAds();
    ASSERT_TRUE(Click("UI/HomePanel/ShopButton"));
    auto* shop = Panels::ShopPanel::Instance(*w);
    ASSERT_NE(shop, nullptr);
    RunUntil([&] { return false; }, 40);
    const int coins = GlobalVariable::Of(*w).GameData.Coins;
    ASSERT_TRUE(Click("UI/ShopPanel/Container/Strip/Content/Item02"));
    RunUntil([&] { return false; }, 60);
    ASSERT_TRUE(Click("UI/ShopPanel/Container/UnlockByAds"));
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.UnlockSkins, std::vector<int32_t>{1}) << "nothing before the reward";
    ASSERT_TRUE(RunUntil([&] { return GlobalVariable::Of(*w).GameData.UnlockSkins.size() == 2; }, 120));
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.UnlockSkins, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.Coins, coins) << "no coins are taken";
    EXPECT_TRUE(Shown("UI/ShopPanel/Container/UseSkin"));

    // A reward that comes after the shop closed unlocks nothing.
    ASSERT_TRUE(RunUntil([&] { return AdsUtility::IsRewardedAdsReady(*w); }, 300));
    ASSERT_TRUE(Click("UI/ShopPanel/Container/Strip/Content/Item03"));
    RunUntil([&] { return false; }, 60);
    ASSERT_TRUE(Click("UI/ShopPanel/Container/UnlockByAds"));
    // No frame runs between starting the ad and closing the shop, so the reward is certain to come
    // after the close.
    ASSERT_TRUE(Click("UI/ShopPanel/CloseButton"));
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.SkinId, 1) << "closing without Use keeps the worn skin";
    // 120 frames are 2 s, far longer than the 0.2 s ad, so the reward has had time to arrive
    // before the list is checked.
    RunUntil([&] { return false; }, 120);
    EXPECT_EQ(GlobalVariable::Of(*w).GameData.UnlockSkins, (std::vector<int32_t>{1, 2}));
}

// The shop's container slides in from below and comes to rest at its designed place, the bottom
// of the screen, on the screen shapes the game ships for, at the first opening and later ones.
namespace {
struct ScreenShape {
    int width, height;
};

// MainScene already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ShopOnScreen : public MainScene, public ::testing::WithParamInterface<ScreenShape> {};
}  // namespace

TEST_P(ShopOnScreen, TheContainerRestsAtTheBottomOfTheScreen) {
    const ScreenShape c = GetParam();
    engine::Screen& screen = engine::Screen::Of(*w);
    // Set before Load, so the scene is laid out for this shape from the start.
    screen.width = c.width;
    screen.height = c.height;
    Load();
    // The slide moves the container away from its place and back. The second opening shows that it
    // still finds the designed place and does not drift from where the first one left it.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open == 0 ? "first opening" : "second opening");
        ASSERT_TRUE(Click("UI/HomePanel/ShopButton"));
        RunUntil([&] { return false; }, 60);  // the 0.6 s slide
        auto* rt = At("UI/ShopPanel/Container")->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr);
        engine::Rect r = rt->screenRect();
        // The screen rectangle counts y from the bottom, so 0 is the lower edge. The tolerance of
        // one unit allows for rounding in the layout.
        EXPECT_NEAR(r.y, 0.0f, 1.0f) << "the container's bottom edge lies on the screen's";
        EXPECT_NEAR(r.height, 660.0f, 1.0f);
        // Compares centres: for a width of 1080 the container's middle must lie at 540.
        EXPECT_NEAR(r.x + r.width * 0.5f, c.width * 0.5f, 1.0f);
        ASSERT_TRUE(Click("UI/ShopPanel/CloseButton"));
        EXPECT_FALSE(Shown("UI/ShopPanel"));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShopOnScreen, ::testing::Values(ScreenShape{1080, 1920}, ScreenShape{1080, 2400}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the sizes
                             // are joined by an x, as in 1080x1920.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
