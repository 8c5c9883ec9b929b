// The pictures a tree names, found for loading before play: on inactive objects too, in lists and
// nested look structs, any case of the extension; other strings left out.
#include <gtest/gtest.h>

#include <set>

#include "platform/render.h"
#include "platform/render/named_pictures.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace engine;

namespace {

// A component with a list of pictures and a struct holding one, as game widgets have.
struct Look {
    std::string picture;
    std::string name;
    void Fields(FieldVisitor& v) {
        v.field("picture", picture);
        v.field("name", name);
    }
};
class Pictures final : public Component {
    ENGINE_COMPONENT(Pictures)
public:
    std::vector<std::string> frames;
    Look look;
    void Fields(FieldVisitor& v) override {
        v.field("frames", frames);
        v.field("look", look);
    }
};

}  // namespace

TEST(NamedPictures, FindsEveryPictureInTheTreeShownOrNot) {
    World w;
    Object* root = w.CreateObject("Panel");
    root->AddComponent<Image>()->sprite = "UI/Images/back.png";
    Object* banner = w.CreateObject("Banner", root);
    banner->SetActive(false);
    Object* deep = w.CreateObject("Deep", banner);
    auto* p = deep->AddComponent<Pictures>();
    p->frames = {"UI/Images/streak_2.png", "UI/Images/streak_3.PNG", ""};
    p->look = {"Effects/Labels/Hit_1.png", "Hit"};
    deep->AddComponent<Text>()->setText("png");
    Object* other = w.CreateObject("Elsewhere");
    other->AddComponent<Image>()->sprite = "UI/Images/not_in_the_tree.png";

    std::set<std::string> found;
    CollectNamedPictures(*root, found);
    EXPECT_EQ(found, (std::set<std::string>{"UI/Images/back.png", "UI/Images/streak_2.png", "UI/Images/streak_3.PNG",
                                            "Effects/Labels/Hit_1.png"}));
    // Headless there is nothing to load them into, and nothing happens.
    PreparePictures(w, *root);
}
