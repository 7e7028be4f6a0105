// The way into the campaign (fuben, FB): a page of chapters and a page of daily dungeons.
#pragma once

#include <string_view>

#include "framework/CScene.h"

class FBChoose : public CScene {
public:
    static constexpr char ChaptersTab[] = "普通副本";
    static constexpr char DailyTab[] = "日常副本";

    /// For `GoToScene`: has the screen open on its daily page.
    static void openDailyPage(Node& screen);

    void chooseFBType(std::string_view tab, bool animate);

    /// Centres the nearest chapter (zhangjie) that there is. With `store` it is entered too, but no screen opens.
    void chooseZj(int index, bool store);
    /// The left (0), centre (1) or right (2) chapter's card.
    Node* getZJNode(int position);

    /// Builds the carousel of the daily (richang) dungeon anew.
    void chooseRC();
    static Vec2 getPosByIndex(int level, int centre);
    static float getScaleByIndex(int level, int centre);

private:
    bool init() override;
    void showChapter(Node* card, int index, bool isCentre);

    // The daily page (FBChooseDaily.cpp).
    NodePtr createLevelCard(int index);
    void challenge(int index);
    void sweep(int index);
    void slideTo(int centre);
    /// The two arrows page the chapters or the money tree's levels. Either is hidden at its end of the `count`.
    void showArrows(int centre, int count);

    Node* layout_ = nullptr;
    /// Its cards are tagged with their levels.
    Node* carousel_ = nullptr;
};
