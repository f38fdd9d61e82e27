#include "game/screens/hud/CantHoldExtraGiftCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/UICanvasManager.h"
#include "game/screens/ads/RewardedADButton.h"
#include "game/screens/hud/GiftContents.h"
#include "game/world/ExitHoleBonusPackageController.h"

BW_COMPONENT_NAMED(Brackwater::UI::CantHoldExtraGiftCanvas, CantHoldExtraGiftCanvas);

namespace Brackwater::UI {

namespace {
void Show(bw::Ref<bw::GameObject>& o, bool on) {
    if (bw::GameObject* go = o.Get()) go->SetActive(on);
}
}  // namespace

void CantHoldExtraGiftCanvas::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "allRarityObjects", allRarityObjects);
    bw::Field(v, "displayPackage", displayPackage);
    bw::Field(v, "rewardLayoutTransform", rewardLayoutTransform);
    bw::Field(v, "baseParent", baseParent);
    bw::Field(v, "openGiftParent", openGiftParent);
    bw::Field(v, "exitButton", exitButton);
    bw::Field(v, "rewardedButton", rewardedButton);
    bw::Field(v, "noThanksButton", noThanksButton);
    bw::Field(v, "exitButtonButton", exitButtonButton);
}

void CantHoldExtraGiftCanvas::Awake() {
    if (Advertising::RewardedADButton* b = rewardedButton.Get())
        ad_ = b->OnADViewCompleted.Subscribe([this] { OnRewardedADCompleted(); });
    if (bw::Button* b = noThanksButton.Get())
        noThanks_ = b->OnClick.Subscribe([this] { OnNoThanksPressed(); });
    if (bw::Button* b = exitButtonButton.Get())
        exit_ = b->OnClick.Subscribe([this] { OnExitButtonPressed(); });
}

void CantHoldExtraGiftCanvas::Initialize(GeneralGameplay::ScriptableGift* gift,
                                         GeneralGameplay::ExitHoleBonusPackageController* exitHole) {
    gift_ = gift;
    exitHole_ = exitHole;
    opened_ = false;
    if (!gift) return;
    if (bw::Image* image = displayPackage.Get(); image && !gift->DisplaySprite.empty())
        image->SetSprite(bw::Sprite::Find(gift->DisplaySprite));
    const int rarity = static_cast<int>(gift->Rarity);
    for (std::size_t i = 0; i < allRarityObjects.size(); ++i)
        Show(allRarityObjects[i], static_cast<int>(i) == rarity);
}

void CantHoldExtraGiftCanvas::Activate() {
    gameObject()->SetActive(true);
    Show(baseParent, true);
    Show(openGiftParent, false);
}

void CantHoldExtraGiftCanvas::Deactivate() {
    gameObject()->SetActive(false);
}

void CantHoldExtraGiftCanvas::Close() {
    if (auto* screens = UICanvasManager::Instance())
        screens->DeactivateCanvas<CantHoldExtraGiftCanvas>();
    else
        Deactivate();
}

void CantHoldExtraGiftCanvas::OnNoThanksPressed() {
    GeneralGameplay::ExitHoleBonusPackageController* package = exitHole_.Get();
    if (!package) return;
    package->SetDoClaim(false);
    Close();
}

void CantHoldExtraGiftCanvas::OnRewardedADCompleted() {
    if (!exitHole_ || !gift_ || opened_) return;
    opened_ = true;
    SpawnLootDisplays(gift_->LootTable.Get(), static_cast<int>(bw::Time::FrameCount()));
    Show(baseParent, false);
    Show(openGiftParent, true);
}

void CantHoldExtraGiftCanvas::OnExitButtonPressed() {
    Close();
    if (GeneralGameplay::ExitHoleBonusPackageController* package = exitHole_.Get()) package->SetDoClaim(true);
}

void CantHoldExtraGiftCanvas::SpawnLootDisplays(GeneralGameplay::ScriptableLootTable* lootTable, int seed) {
    if (!lootTable) {
        bw::Log::Error("CantHoldExtraGiftCanvas: the gift has no loot table; nothing handed out");
        return;
    }
    GiftContents::Grant(*lootTable, seed);
    Show(exitButton, true);
}

}  // namespace Brackwater::UI
