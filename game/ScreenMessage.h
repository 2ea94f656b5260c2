// Short texts over the running game: one two-line message at a time (level
// done, bonus life, truck-to-truck jump, time out), centred and shown for
// "messageInterval" seconds, and any number of floating score numbers
// (popups) that drift right and up from where points were scored.
//
// The HUD calls Update() once per step as its very last drawing, so both lie
// on top. Popup positions are pixels relative to the bottom-left corner of
// the view (y upward); they keep their screen place when the view scrolls.
// The texts come from the active language's message table when a message
// is shown; the second line of a scoring message says the points actually
// awarded, in the language's plural form.
#pragma once

#include <list>
#include <string>

#include "app/Singleton.h"

class ScreenMessage : public Singleton<ScreenMessage> {
public:
    struct Popup {
        float time = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        int points = 0;
    };

    // Reads the timing and layout settings. True.
    bool Init();
    // Hides the message and drops every popup (texts and message clock stay).
    void Clear();
    // Replaces any message being shown; the new one gets the full interval.
    void Show(const std::string& text1, const std::string& text2);
    void ShowAreaDone(int points);
    void ShowBonusLife();
    void ShowBonusPoints(int points);
    void ShowTruckToTruck(int points);
    void ShowTimeOut();
    void AddPopup(int x, int y, int points);
    // Advances and draws the message and the popups (dt 0 still draws).
    void Update(float dt);

    std::string line1;
    std::string line2;
    float messageTime = 0.0f;
    float messageInterval = 0.0f;
    bool visible = false;
    int line1X = 0, line1Y = 0, line2X = 0, line2Y = 0;
    int vertOffsetLine1 = 0;
    int vertOffsetLine2 = 0;
    std::list<Popup> popups;
    float scoreDisplayTime = 0.0f;
    float scoreScrollSpeed = 0.0f;
};
