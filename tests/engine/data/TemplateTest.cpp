/*
 * Builds object trees from template files and checks names, component fields, references between
 * objects and the moment at which components wake. The cases go from one template to several
 * copies, a nested template, templates named by asset fields and a path that cannot be loaded.
 * DataTest supplies the scene that new objects land in.
 */
#include <gtest/gtest.h>

#include "engine/data/JsonReader.h"
#include "engine/data/Template.h"
#include "tests/engine/data/DataFixture.h"

namespace bw::test {
namespace {

using TemplateTest = DataTest;

TEST_F(TemplateTest, BuildsTheTreeWithFieldsBeforeWaking) {
    GameObject* enemy = Template::Instantiate("templates/enemy.json");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->Name(), "Enemy");
    EXPECT_EQ(enemy->Tag(), "Enemy");
    EXPECT_EQ(enemy->Layer(), 7);
    EXPECT_EQ(enemy->GetScene(), scene);
    EXPECT_TRUE(enemy->ActiveInHierarchy());
    auto* health = enemy->GetComponent<DataTestHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->max, 30);
    EXPECT_EQ(health->thresholds, (std::vector<int>{10, 20}));
    // The component notes what it sees while waking. Max was already 30 and the target already
    // set, so both plain fields and references are filled in before Awake runs.
    EXPECT_EQ(health->awakeMax, 30);
    EXPECT_TRUE(health->awakeSawTarget);
    Transform* head = enemy->transform()->Find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(health->target.Get(), head->gameObject());
    EXPECT_FLOAT_EQ(head->LocalPosition().y, 1.5f);
    ASSERT_NE(health->weapon.Get(), nullptr);
    EXPECT_FLOAT_EQ(health->weapon.Get()->damage, 12.5f);

    Transform* hidden = enemy->transform()->Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->gameObject()->ActiveSelf());
    // This reference runs from a child back up to a component on the root, the opposite way to the
    // health's target.
    EXPECT_EQ(hidden->gameObject()->GetComponent<DataTestSpinner>()->partner.Get(), health);
    // The tree holds one active DataTestHealth, so waking it twice would show up as 2.
    EXPECT_EQ(DataTestHealth::awakes, 1);
    EXPECT_EQ(DataTestHealth::enables, 1);
}

// An object's id on a component field names that object's component of the wanted type.
TEST_F(TemplateTest, ObjectIdOnAComponentFieldNamesItsComponent) {
    GameObject* pair = Template::Instantiate("templates/partner_by_object.json");
    ASSERT_NE(pair, nullptr);
    auto* spinner = pair->transform()->Find("Spinner")->gameObject()->GetComponent<DataTestSpinner>();
    EXPECT_EQ(spinner->partner.Get(), pair->GetComponent<DataTestHealth>());
}

TEST_F(TemplateTest, EachCopyReferencesItsOwnObjects) {
    GameObject* parent = GameObject::Create("Spawner");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* a = Template::Instantiate("templates/enemy.json", parent->transform());
    GameObject* b = Template::Instantiate("templates/enemy.json", Vector3{1, 2, 3},
                                          Quaternion::Euler({0, 90, 0}), nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform()->Parent(), parent->transform());
    // The copy's world x of 10 comes from its parent, since it was given no position of its own.
    EXPECT_FLOAT_EQ(a->transform()->Position().x, 10);
    EXPECT_FLOAT_EQ(b->transform()->Position().z, 3);
    EXPECT_EQ(a->GetComponent<DataTestHealth>()->target.Get(), a->transform()->Find("Head")->gameObject());
    EXPECT_EQ(b->GetComponent<DataTestHealth>()->target.Get(), b->transform()->Find("Head")->gameObject());
    // Objects in the tree are separate for each copy, but assets are shared, so both weapons are
    // the same pointer.
    EXPECT_EQ(a->GetComponent<DataTestHealth>()->weapon.Get(),
              b->GetComponent<DataTestHealth>()->weapon.Get());
}

TEST_F(TemplateTest, NestedTemplateOverridesWin) {
    GameObject* squad = Template::Instantiate("templates/squad.json");
    ASSERT_NE(squad, nullptr);
    Transform* leader = squad->transform()->Find("Leader");
    ASSERT_NE(leader, nullptr);
    auto* health = leader->gameObject()->GetComponent<DataTestHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->max, 50);
    // The override of 50 must be in place before the component wakes, not patched in afterwards.
    EXPECT_EQ(health->awakeMax, 50);
    // References inside the nested template lead to the leader's own child.
    EXPECT_EQ(health->target.Get(), leader->Find("Head")->gameObject());
}

TEST_F(TemplateTest, TemplatesAreAssetsThatFieldsCanName) {
    struct Spawner {
        std::vector<AssetRef<Template>> spawns;
        void Reflect(FieldVisitor& v) { Field(v, "spawns", spawns); }
    } spawner;
    // The inner pair of paths becomes a JSON array: an initializer list turns into an object only
    // when each of its elements is itself a pair that starts with a text key.
    nlohmann::json fields = {{"spawns", {"templates/enemy.json", "templates/squad.json"}}};
    JsonReader reader(fields, {});
    spawner.Reflect(reader);
    ASSERT_TRUE(reader.Issues().empty());
    ASSERT_EQ(spawner.spawns.size(), 2u);
    ASSERT_NE(spawner.spawns[1].Get(), nullptr);
    EXPECT_EQ(spawner.spawns[1].Get()->TypeName(), "Template");
    GameObject* squad = spawner.spawns[1].Get()->Instantiate();
    ASSERT_NE(squad, nullptr);
    EXPECT_EQ(squad->Name(), "Squad");
    // Loading the same path again gives the same object, so the field and the database share one
    // template.
    EXPECT_EQ(spawner.spawns[0].Get(), AssetDatabase::Load<Template>("templates/enemy.json").get());
}

TEST_F(TemplateTest, MissingTemplateGivesNullAndAnError) {
    LogCapture log;
    EXPECT_EQ(Template::Instantiate("templates/nothing.json"), nullptr);
    EXPECT_TRUE(log.HasErrorContaining("Cannot load asset 'templates/nothing.json'"));
    // A failed load must leave nothing half built in the scene.
    EXPECT_TRUE(scene->RootObjects().empty());
}

}  // namespace
}  // namespace bw::test
