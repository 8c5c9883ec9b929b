#include "app/Registration.h"

#include "core/BgManager.h"
#include "core/CameraManager.h"
#include "core/CharacterData.h"
#include "core/CharacterManager.h"
#include "core/SoundData.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/VfxData.h"
#include "core/VfxManager.h"
#include "characters/AimController.h"
#include "characters/BodyPart.h"
#include "characters/TutorialEnemy.h"
#include "characters/toilet/TutorialToiletEnemy.h"
#include "weapons/Baton.h"
#include "weapons/EnemyWeapon.h"
#include "weapons/Shield.h"
#include "weapons/WebRope.h"
#include "weapons/toilet/Anchor.h"
#include "weapons/toilet/BombDrum.h"
#include "weapons/toilet/Gear.h"
#include "weapons/toilet/Helmet.h"
#include "weapons/toilet/Rocket.h"
#include "weapons/toilet/Saw.h"
#include "weapons/toilet/Toilet.h"
#include "weapons/toilet/ToiletShield.h"
#include "characters/Enemy.h"
#include "characters/Hero.h"
#include "core/DynamicObjects.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "core/LoadingManager.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/ik.h"
#include "platform/ui.h"
#include "ui/panels/HomePanel.h"
#include "ui/panels/InGamePanel.h"
#include "ui/panels/Panel.h"
#include "ui/panels/LosePanel.h"
#include "ui/panels/RateUsPanel.h"
#include "ui/panels/TutorialPanel.h"
#include "ui/panels/WinPanel.h"
#include "ui/widgets/LevelTransfer.h"
#include "ui/panels/SettingPanel.h"
#include "ui/panels/ShopPanel.h"
#include "ui/panels/SkinAlertPanel.h"
#include "ui/widgets/AdsSpinner.h"
#include "ui/widgets/AspectRatio.h"
#include "ui/widgets/CoinText.h"
#include "ui/widgets/InvertedMaskImage.h"
#include "ui/widgets/ShopItem.h"
#include "ui/widgets/StarButton.h"
#include "ui/widgets/Switch.h"
#include "ui/widgets/SwipeMenu.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "ui/widgets/Combo.h"
#include "ui/widgets/EnemyCount.h"
#include "ui/widgets/EnemyStatus.h"
#include "weapons/DangerSense.h"
#include "weapons/FloatingText.h"
#include "weapons/LabelPop.h"
#include "blocks/BreakableBox.h"
#include "blocks/Button.h"
#include "blocks/Flame.h"
#include "blocks/Gate.h"
#include "blocks/Laser.h"
#include "blocks/MovableBlock.h"
#include "blocks/RotatableBlock.h"
#include "blocks/Saw.h"
#include "blocks/SpikeTrap.h"
#include "blocks/Wood.h"
#include "blocks/WoodenBridge.h"

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    registry.Add<engine::Animator>();
    registry.Add<engine::LookAt>();
    registry.Add<engine::AnimatorPreview>();
    registry.Add<engine::Canvas>();
    registry.Add<engine::RectTransform>();
    registry.Add<engine::CanvasGroup>();
    registry.Add<engine::HorizontalLayout>();
    registry.Add<engine::Image>();
    registry.Add<engine::Text>();
    registry.Add<engine::Mask>();
    registry.Add<engine::Button>();
    registry.Add<engine::Scrollbar>();
    registry.Add<engine::ScrollRect>();
    registry.Add<Panels::Panel>();
    registry.Add<Panels::HomePanel>();
    registry.Add<Panels::InGamePanel>();
    registry.Add<Ui::EnemyStatus>();
    registry.Add<Ui::EnemyCount>();
    registry.Add<Ui::Combo>();
    registry.Add<Managers::TimeManager>();
    registry.Add<Managers::CameraManager>();
    registry.Add<Managers::CharacterManager>();
    registry.Add<CharacterData>();
    registry.Add<Manager::SoundManager>();
    registry.Add<Manager::SoundData>();
    registry.Add<Managers::VfxManager>();
    registry.Add<Managers::VfxData>();
    registry.Add<Managers::BgManager>();
    registry.Add<Weapons::FloatingText>();
    registry.Add<Weapons::DangerSense>();
    registry.Add<Weapons::LabelPop>();
    // Game flow: levels, the game and level managers, the loading screen's manager.
    registry.Add<Managers::Level>();
    registry.Add<Managers::DynamicObjects>();
    registry.Add<Managers::LevelManager>();
    registry.Add<Managers::GameManager>();
    registry.Add<Managers::LoadingManager>();
    registry.Add<Characters::Hero>();
    registry.Add<Characters::Enemy>();
    registry.Add<AimController>();
    // The hero's and the enemies' pieces: ragdoll bones, tutorial kinds, web ropes, props.
    registry.Add<Characters::BodyPart>();
    registry.Add<Characters::TutorialEnemy>();
    registry.Add<Characters::Toilet::TutorialToiletEnemy>();
    registry.Add<Weapons::WebRope>();
    registry.Add<Weapons::EnemyWeapon>();
    registry.Add<Weapons::Baton>();
    registry.Add<Weapons::Shield>();
    registry.Add<Weapons::Toilet::Anchor>();
    registry.Add<Weapons::Toilet::BombDrum>();
    registry.Add<Weapons::Toilet::Gear>();
    registry.Add<Weapons::Toilet::Helmet>();
    registry.Add<Weapons::Toilet::Rocket>();
    registry.Add<Weapons::Toilet::Saw>();
    registry.Add<Weapons::Toilet::Toilet>();
    registry.Add<Weapons::Toilet::ToiletShield>();
    registry.Add<Panels::WinPanel>();
    registry.Add<Panels::LosePanel>();
    registry.Add<Panels::RateUsPanel>();
    registry.Add<Panels::TutorialPanel>();
    registry.Add<Ui::LevelTransfer>();
    // The remaining screens and their widgets.
    registry.Add<Panels::SettingPanel>();
    registry.Add<Panels::ShopPanel>();
    registry.Add<Panels::SkinAlertPanel>();
    registry.Add<Ui::AdsSpinner>();
    registry.Add<Ui::AspectRatio>();
    registry.Add<Ui::CoinText>();
    registry.Add<Ui::InvertedMaskImage>();
    registry.Add<Ui::ShopItem>();
    registry.Add<Ui::StarButton>();
    registry.Add<Ui::Switch>();
    registry.Add<Ui::SwipeMenu>();
    registry.Add<AdsManager>();
    registry.Add<AnalyticsController>();
    registry.Add<RemoteConfigController>();
    // Level rooms are drawn boxes with colliders.
    registry.Add<engine::MeshRenderer>();
    registry.Add<engine::BoxCollider>();
    // Physics: bodies, the other collider shapes, joints.
    registry.Add<engine::Rigidbody>();
    registry.Add<engine::SphereCollider>();
    registry.Add<engine::CapsuleCollider>();
    registry.Add<engine::Joint>();
    // Rendering, the camera rig and sound.
    registry.Add<engine::LineRenderer>();
    registry.Add<engine::ParticleSystem>();
    registry.Add<engine::Outline>();
    registry.Add<engine::Camera>();
    registry.Add<engine::VirtualCamera>();
    registry.Add<engine::CameraBrain>();
    registry.Add<engine::AudioSource>();
    // Level blocks and traps ("Blocks.Button" and "Blocks.Saw" in content: the plain names are taken).
    registry.Add<Blocks::Button>();
    registry.Add<Blocks::Gate>();
    registry.Add<Blocks::MovableBlock>();
    registry.Add<Blocks::RotatableBlock>();
    registry.Add<Blocks::Flame>();
    registry.Add<Blocks::Saw>();
    registry.Add<Blocks::SpikeTrap>();
    registry.Add<Blocks::Laser>();
    registry.Add<Blocks::BreakableBox>();
    registry.Add<Blocks::WoodenBridge>();
    registry.Add<Blocks::Wood>();
}
