/*
 * Sets up the development screen and switches between its three tabs. A tab change hides all the
 * panels, and the chosen tab's method then reveals its own through openPanel, which also redraws
 * the hero's header. Without a hero the panels stay hidden.
 */
#include "heroes/HeloYangCheng.h"

#include "data/DevelopmentTable.h"
#include "data/Role2.h"
#include "framework/Children.h"
#include "heroes/ChosenHero.h"

bool HeloYangCheng::init() {
    CScene::init();
    layout_ = addChild(loadLayout("RoleInfo/HeloYangCheng.csb"));
    panels_ = widget(layout_, "Image_15");
    showHelpWhileHeld(layout_, "Button_14");
    onClick(layout_, "Button_139", [] { GoToScene(scene::HeroListAlias); });
    tabs_ = {widget(layout_, "ListView_109"), "Text_3", [this](const std::string& name) { initType(name); }};

    hero_ = chosenHero();
    hero_ ? fillHolder(widget(layout_, "Node_1"), hero_->createBody()) : returnToHeroList(*this);
    initType(TrainingTab);
    return true;
}

void HeloYangCheng::initType(const std::string& name) {
    tabs_.mark(name);
    for (const NodePtr& panel : panels_->getChildren()) panel->setVisible(false);
    // The selection is dropped before initYC reads it, so the training tab opens with nothing
    // selected. Using an item calls initYC directly and so can keep the selection.
    selectedItem_ = nullptr;

    if (!hero_) return;
    if (name == TrainingTab) initYC();
    if (name == StarUpStep) initSX();
    if (name == AdvancementStep) initJJ();
}

Node* HeloYangCheng::openPanel(std::string_view name) {
    Node* panel = widget(panels_, name);
    panel->setVisible(true);
    reshData();
    return panel;
}

void HeloYangCheng::reshData() {
    showHeroHeader(layout_, *hero_, hero_->getDataWithRole());
    setStatTexts(layout_, "Text_1Text_1_", hero_->getGrowData());
    // The training tab colours stats that pending points would raise, so the usual colour is
    // restored at each redraw.
    for (std::size_t i = 0; i < AllStats.size(); ++i) {
        widget<Text>(layout_, format("Text_2_1_%zu", i))->setTextColor(StatColor);
    }
}
