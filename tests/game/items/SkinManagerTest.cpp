/*
 * Checks how the skin manager chooses, stores and announces the active skin. The first four tests
 * build a manager by hand over three in-memory skins; a stored "CurrentSkin" id has to be written
 * before that, since the choice is made from it at load. The last test loads the shipped template
 * instead and inspects the skins it refers to and their prefabs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/store/Prefs.h"
#include "game/items/SkinManager.h"
#include "tests/game/items/StoreFixture.h"

namespace Brackwater::Managers {
namespace {
using Meta::ScriptableSkin;

class Skins : public test::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const char* id : {"plain", "hazmat", "ghoul"}) {
            auto skin = std::make_shared<ScriptableSkin>();
            skin->ID = id;
            skins_.push_back(skin);
        }
    }
    // Wraps an in-memory skin so that it can fill a field of asset type; SetRaw supplies the
    // object directly, as these skins have no file behind them.
    static bw::AssetRef<ScriptableSkin> Ref(const std::shared_ptr<ScriptableSkin>& skin) {
        bw::AssetRef<ScriptableSkin> ref;
        ref.SetRaw(skin);
        return ref;
    }
    SkinManager* Start() {
        auto* go = bw::GameObject::Create("SkinManager");
        // The object stays inactive while its fields are filled, so the manager cannot wake with
        // an empty skin list; activating it afterwards lets it load with defaultSkin and all three
        // skins in place.
        go->SetActive(false);
        auto* m = go->AddComponent<SkinManager>();
        m->defaultSkin = Ref(skins_[0]);
        for (const auto& s : skins_) m->scriptableSkins.push_back(Ref(s));
        go->SetActive(true);
        return m;
    }
    std::vector<std::shared_ptr<ScriptableSkin>> skins_;
};

TEST_F(Skins, StoredIdPicksTheActiveSkinAtLoad) {
    struct Case {
        const char* stored;  // nullptr: key absent
        int expected;
    };
    // The second value is an index into skins_, where 0 is also the default skin. "ghoul" gives 2,
    // while an absent key, an unknown id, an empty text and the differently cased "Ghoul" all fall
    // back to 0.
    for (Case c : {Case{nullptr, 0}, Case{"ghoul", 2}, Case{"hazmat", 1}, Case{"retired", 0}, Case{"", 0},
                   Case{"Ghoul", 0}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        bw::Prefs::DeleteAll();
        if (c.stored) bw::Prefs::SetString("CurrentSkin", c.stored);
        int raised = 0;
        SkinManager* m = Start();
        bw::Subscription s = m->OnActiveSkinChanged.Subscribe([&](ScriptableSkin*) { ++raised; });
        Frames(1);
        EXPECT_EQ(m->ActiveSkin(), skins_[c.expected].get());
        EXPECT_EQ(raised, 0);  // loading raises nothing: the model reads the skin when it wakes
        // Loading never writes: an absent key stays absent, a stale id stays until a skin is set.
        EXPECT_EQ(bw::Prefs::HasKey("CurrentSkin"), c.stored != nullptr);
        if (c.stored) {
            EXPECT_EQ(bw::Prefs::GetString("CurrentSkin"), c.stored);
        }
        // The manager must be gone before the next case, because a second one made beside it would
        // remove itself and the next stored id would not be tested.
        bw::GameObject::DestroyImmediate(m->gameObject());
    }
}

TEST_F(Skins, SettingASkinStoresItAndRaisesEvenWhenUnchanged) {
    // A stale id makes the manager start on the default skin, so the first change must also
    // replace a stored value that matches nothing.
    bw::Prefs::SetString("CurrentSkin", "retired");
    SkinManager* m = Start();
    std::vector<ScriptableSkin*> seen;
    bw::Subscription s = m->OnActiveSkinChanged.Subscribe([&](ScriptableSkin* skin) {
        EXPECT_EQ(m->ActiveSkin(), skin);                          // set before the raise
        EXPECT_EQ(bw::Prefs::GetString("CurrentSkin"), skin->ID);  // and stored
        seen.push_back(skin);
    });
    m->SetActiveSkin(skins_[2].get());
    m->SetActiveSkin(skins_[2].get());
    EXPECT_EQ(seen, (std::vector<ScriptableSkin*>{skins_[2].get(), skins_[2].get()}));

    // The choice survives a restart.
    bw::GameObject::DestroyImmediate(m->gameObject());
    // The store is closed and read back from its file, so the new manager can find the ghoul only
    // if its id was really saved.
    ReopenStore();
    EXPECT_EQ(Start()->ActiveSkin(), skins_[2].get());
}

TEST_F(Skins, ANullSkinIsRefusedAndChangesNothing) {
    SkinManager* m = Start();
    m->SetActiveSkin(skins_[1].get());
    bw::LogCapture log;
    int raised = 0;
    bw::Subscription s = m->OnActiveSkinChanged.Subscribe([&](ScriptableSkin*) { ++raised; });
    m->SetActiveSkin(nullptr);
    EXPECT_TRUE(log.HasError("SkinManager: SetActiveSkin without a skin; the active skin stays"));
    EXPECT_EQ(m->ActiveSkin(), skins_[1].get());
    EXPECT_EQ(bw::Prefs::GetString("CurrentSkin"), "hazmat");
    EXPECT_EQ(raised, 0);
}

TEST_F(Skins, SecondManagerDestroysItselfAndKeepsTheFirst) {
    SkinManager* first = Start();
    bw::LogCapture log;
    SkinManager* second = Start();
    Frames(1);
    EXPECT_EQ(SkinManager::Instance(), first);
    EXPECT_TRUE(
        log.HasError("Instance of this singleton already exists! New: SkinManager | Existing: "
                     "SkinManager"));
    (void)second;
}

TEST_F(Skins, EveryShippedSkinHasAModelWithBothHandPoints) {
    auto manager = bw::AssetDatabase::Load<bw::Template>("templates/managers/SkinManager.json");
    ASSERT_TRUE(manager);
    bw::GameObject* go = manager->Instantiate();
    ASSERT_TRUE(go);
    auto* m = go->GetComponent<SkinManager>();
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->ActiveSkin());
    // The fresh store holds no skin id, so the template's own default must be the active one.
    EXPECT_EQ(m->ActiveSkin(), m->defaultSkin.Get());
    ASSERT_GE(m->scriptableSkins.size(), 2u);
    // IDs already met are collected here, as two skins sharing an ID would make the stored choice
    // ambiguous.
    std::vector<std::string> ids;
    for (auto& ref : m->scriptableSkins) {
        ScriptableSkin* skin = ref.Get();
        ASSERT_TRUE(skin) << ref.Path();
        SCOPED_TRACE(skin->ID);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), skin->ID), 0);
        ids.push_back(skin->ID);
        EXPECT_FALSE(skin->Name.empty());
        ASSERT_TRUE(skin->SkinPrefab.Get());
        bw::GameObject* model = skin->SkinPrefab->Instantiate();
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->transform()->Find("HandLeft/HandPointLeft"));
        EXPECT_TRUE(model->transform()->Find("HandRight/HandPointRight"));
    }
}

}  // namespace
}  // namespace Brackwater::Managers
