/*
 * Puts the home screen, tab bar and result screen on top of the wallet fixture, with the level
 * controller replaced by a recorder. SetUp builds the wallet side first, then the screens, then
 * runs one more frame. Screens reach the recorder through LevelFlow's Instance, and tests read
 * Calls and Cache to see what was asked. The objects are bare: they carry the references the
 * controllers are given here, not a real layout.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "look/NoticeIcon.h"
#include "meta/LevelFlow.h"
#include "meta/drawing/PictureDraw.h"
#include "meta/home/BottomPanelController.h"
#include "meta/home/HomeController.h"
#include "meta/home/ItemBottom.h"
#include "meta/result/ResultController.h"
#include "tests/support/meta/WalletFixture.h"

namespace hexolo::testing {

// Stands in for the level controller and records what the screens ask of it.
class FakeFlow : public LevelFlow {
  public:
    // Level and Score are plain inputs: a test sets them, and ShowLevel or NextLevel leave them
    // unchanged.
    int32_t Level = 0;
    int32_t Score = 0;
    bool Cache = true;
    std::vector<std::string> Calls;

    FakeFlow() { Instance = this; }
    ~FakeFlow() override {
        // Clears the pointer only while it is still this object, so a flow made later keeps its
        // place.
        if (Instance == this) Instance = nullptr;
    }
    void ShowLevel(int32_t level) override {
        Calls.push_back("ShowLevel " + std::to_string(level));
    }
    void NextLevel() override { Calls.push_back("NextLevel"); }
    void RestartLevel() override { Calls.push_back("RestartLevel"); }
    void SaveLife() override { Calls.push_back("SaveLife"); }
    // Kept as the latest value only; it adds no entry to Calls.
    void SetCache(bool cache) override { Cache = cache; }
    void HideCanvas(std::function<void()> actionDone) override {
        // Notes whether a callback came along but does not run it, so whatever a screen defers to
        // actionDone does not happen in these tests.
        Calls.push_back(actionDone ? "HideCanvas action" : "HideCanvas");
    }
    int32_t LevelIndex() const override { return Level; }
    int32_t LevelScore() const override { return Score; }
};

// The wallet and lives of WalletFixture with a home screen (pictures without parts, the
// colouring badge, the rings), its tab bar and the result screen's three panels.
class MetaScreenFixture : public WalletFixture {
  protected:
    static constexpr int kPictures = 3;

    // Needs a world, and wires each controller's fields straight after adding it, before the Step
    // in SetUp runs a frame. Labels, the ring and the result buttons are created without a parent,
    // so switching a screen's object off does not reach them.
    void BuildScreens() {
        Object* homeObject = world().CreateObject("Home");
        home = homeObject->AddComponent<HomeController>();
        home->BoardHeart = world().CreateObject("BoardHeart", homeObject);
        home->TopPanel = world().CreateObject("TopPanel", homeObject);
        home->ListButton = world().CreateObject("ListButton", homeObject);
        home->TextLevel = Label("TextLevel");
        home->TextProcess = Label("TextProcess");
        home->TextPencil = Label("TextPencil");
        home->CountFill = world().CreateObject("CountFill", homeObject);
        home->FillCollection = world().CreateObject("Ring")->AddComponent<Image>();
        for (int i = 0; i < kPictures; ++i) {
            Object* page = world().CreateObject("Page" + std::to_string(i), homeObject);
            auto* picture = page->AddComponent<PictureDraw>();
            // The id equals the picture's position in ListPicture, so page 2 is ListPicture[2].
            picture->IdPicture = i;
            picture->MaxPoint = 100;
            picture->ButtonDraw = world().CreateObject("Draw", page)->AddComponent<Button>();
            home->ListPicture.push_back(picture);
        }
        Object* badge = world().CreateObject("NoticeDraw", homeObject);
        // The badge begins hidden, so a test that finds it active knows that some code switched it
        // on.
        badge->SetActive(false);
        home->NoticeDraw = badge->AddComponent<NoticeIcon>();
        // The home screen is left off once wired; a test has to bring it on itself.
        homeObject->SetActive(false);

        Object* bar = world().CreateObject("BottomPanel");
        home->BottomPanel = bar;
        tabs = bar->AddComponent<BottomPanelController>();
        tabs->ListColor = {Color::White(), Color::Black(), Color::Clear()};
        for (int id = 0; id < 3; ++id) {
            Object* tab = world().CreateObject("Tab" + std::to_string(id), bar);
            auto* item = tab->AddComponent<ItemBottom>();
            // Ids 0 to 2 match the order in ListItemBottom and the number of entries in ListColor;
            // a further tab needs a further colour if the two are to stay in step.
            item->Id = id;
            item->MyImage = tab->AddComponent<Image>();
            item->Icon = world().CreateObject("Icon", tab)->AddComponent<Image>();
            item->TextItem = world().CreateObject("Label", tab);
            item->Notice = world().CreateObject("Notice", tab);
            item->Notice->SetActive(false);
            tabs->ListItemBottom.push_back(item);
        }

        Object* resultObject = world().CreateObject("Result");
        result = resultObject->AddComponent<ResultController>();
        result->ObjectWin = world().CreateObject("ObjectWin", resultObject);
        result->ObjectLose = world().CreateObject("ObjectLose", resultObject);
        result->ObjectSaveLife = world().CreateObject("ObjectSaveLife", resultObject);
        result->TextCollectPen = Label("TextCollectPen");
        result->TextCollectPen2 = Label("TextCollectPen2");
        result->ButtonSaveLife = world().CreateObject("ButtonSaveLife")->AddComponent<Button>();
        result->ButtonAddCoin = world().CreateObject("ButtonAddCoin")->AddComponent<Button>();
        // Like home, the result screen starts off, while its three panels keep their own active
        // state.
        resultObject->SetActive(false);
    }

    // Build already ends with a frame of its own, so the wallet, lives and ad controllers have run
    // before any screen exists. The last Step gives the new screens their first frame.
    void SetUp() override {
        WalletFixture::SetUp();
        Build();
        BuildScreens();
        Step();
    }

    // A member, so it is constructed with the fixture and sets Instance before SetUp creates any
    // screen.
    FakeFlow flow;
    HomeController* home = nullptr;
    BottomPanelController* tabs = nullptr;
    ResultController* result = nullptr;
};

}  // namespace hexolo::testing
