// A world with the save store in a fresh folder, the shipped content and the game flow's
// managers and panels built in code, so that each test drives the flow by direct calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/Registration.h"
#include "characters/AimController.h"
#include "core/CameraManager.h"
#include "core/flow/CharacterManager.h"
#include "core/flow/GameManager.h"
#include "core/GlobalVariable.h"
#include "core/flow/LevelManager.h"
#include "core/flow/LoadingManager.h"
#include "platform/content.h"
#include "platform/save_store.h"
#include "platform/world.h"
#include "services/RemoteConfigController.h"
#include "support/temp_dir.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"
#include "ui/panels/LosePanel.h"
#include "ui/panels/RateUsPanel.h"
#include "ui/panels/TutorialPanel.h"
#include "ui/panels/WinPanel.h"
#include "ui/widgets/LevelTransfer.h"

namespace flowtest {

constexpr float kFrame = 1.0f / 60.0f;

// The world, its save store and content, without any game object.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { MakeWorld(); }
    void TearDown() override { world.reset(); }
    // A new world on the same folder (a later run of the game on the same device).
    void MakeWorld() {
        world.reset();
        world = std::make_unique<engine::World>();
        RegisterAllComponents(world->content().registry());
        world->content().setRoot(TETHER_CONTENT_DIR);
        store = world->AddSystem<engine::SaveStore>(dir.path());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kFrame);
    }
    // Frames of real time; the time scale is 1 in these tests, so also game time.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Runs frames until the condition holds; false when it never did within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world->Frame(kFrame);
        }
        return done();
    }

    testsupport::TempDir dir;
    std::unique_ptr<engine::World> world;
    engine::SaveStore* store = nullptr;
};

// The managers and panels of "Main", made in code; the game manager starts at the next frame.
class FlowTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GlobalVariable::Of(*world).GameData.CloseTutorial = true;
    }

    void BuildMain() {
        engine::World& w = *world;
        engine::Object* managers = w.CreateObject("Managers");
        levels = w.CreateObject("LevelManager", managers)->AddComponent<Managers::LevelManager>();
        chars = managers->AddComponent<Managers::CharacterManager>();
        camera = managers->AddComponent<Managers::CameraManager>();
        aim = w.CreateObject("AimController")->AddComponent<AimController>();
        loading = w.CreateObject("Loading")->AddComponent<Managers::LoadingManager>();
        loading->loadingContainer = w.CreateObject("LoadingContainer", &loading->object());

        engine::Object* ui = w.CreateObject("UI");
        home = w.CreateObject("HomePanel", ui)->AddComponent<Panels::HomePanel>();
        inGame = w.CreateObject("InGamePanel", ui)->AddComponent<Panels::InGamePanel>();
        win = hidden(w.CreateObject("WinPanel", ui))->AddComponent<Panels::WinPanel>();
        lose = hidden(w.CreateObject("LosePanel", ui))->AddComponent<Panels::LosePanel>();
        rateUs = hidden(w.CreateObject("RateUsPanel", ui))->AddComponent<Panels::RateUsPanel>();
        tutorial = hidden(w.CreateObject("TutorialPanel", ui))->AddComponent<Panels::TutorialPanel>();
        transfer = hidden(w.CreateObject("LevelTransfer", ui))->AddComponent<Ui::LevelTransfer>();

        game = managers->AddComponent<Managers::GameManager>();
        game->winPanel = win;
        game->losePanel = lose;
        game->rateUs = rateUs;
        game->tutorialPanel = tutorial;
        game->levelTransfer = transfer;
    }

    // Builds "Main" and runs until the start-up's level set-up is done.
    void StartGame() {
        BuildMain();
        ASSERT_TRUE(RunUntil([&] { return levels->levelLoaded && aim->hero() != nullptr; }));
        Frames(2);  // the camera's wait ends
    }

    // Play, then the enemies of the working copy.
    std::vector<Characters::Enemy*> Enemies() const {
        std::vector<Characters::Enemy*> out;
        for (auto& e : levels->currentEnemies) out.push_back(e.get());
        return out;
    }
    Characters::Hero* Hero() const { return levels->currentHero.get(); }

    // The level stored on disk now.
    int StoredLevel() {
        auto r = store->Load("gameData");
        return r.status == engine::SaveStore::SaveLoad::Ok ? r.value.value("CurrentLevelId", -1) : -1;
    }

    Managers::LevelManager* levels = nullptr;
    Managers::CharacterManager* chars = nullptr;
    Managers::CameraManager* camera = nullptr;
    Managers::GameManager* game = nullptr;
    Managers::LoadingManager* loading = nullptr;
    AimController* aim = nullptr;
    Panels::HomePanel* home = nullptr;
    Panels::InGamePanel* inGame = nullptr;
    Panels::WinPanel* win = nullptr;
    Panels::LosePanel* lose = nullptr;
    Panels::RateUsPanel* rateUs = nullptr;
    Panels::TutorialPanel* tutorial = nullptr;
    Ui::LevelTransfer* transfer = nullptr;

private:
    static engine::Object* hidden(engine::Object* o) {
        o->SetActive(false);
        return o;
    }
};

}  // namespace flowtest
