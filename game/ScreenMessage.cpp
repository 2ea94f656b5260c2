/*
 * Keeps one timed two-line message and a list of drifting score numbers, and draws both over the
 * game. The Show functions fetch their texts and pass them to Show, which fixes the positions and
 * restarts the clock. Update then advances, draws and expires everything from the same time step.
 * Init has to run first, since the durations, line offsets and drift speed stay 0 until it reads
 * them.
 */
#include "game/ScreenMessage.h"

#include <cmath>

#include "app/DebugLog.h"
#include "config/SettingsManager.h"
#include "game/MessageTable.h"
#include "graphics/Font.h"

namespace {
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
}  // namespace

bool ScreenMessage::Init() {
    SettingsManager& settings = SettingsManager::Instance();
    messageInterval = settings.GetFloat("messageInterval");
    vertOffsetLine1 = settings.GetInt("vertOffsetMessageLine1");
    vertOffsetLine2 = settings.GetInt("vertOffsetMessageLine2");
    scoreDisplayTime = static_cast<float>(settings.GetInt("scoreDisplayTime"));
    scoreScrollSpeed = static_cast<float>(settings.GetInt("scoreScrollSpeed"));

    return true;
}

void ScreenMessage::Clear() {
    visible = false;
    popups.clear();
}

void ScreenMessage::Show(const std::string& text1, const std::string& text2) {
    visible = true;
    messageTime = 0.0f;
    line1 = text1;
    line2 = text2;
    HUDFont& font = HUDFont::Instance();
    // Centred once, when shown, from the measured width: a text 300 pixels wide starts at (800 -
    // 300) / 2 = 250.
    line1X = (kScreenWidth - font.GetTextWidth(line1)) / 2;
    line2X = (kScreenWidth - font.GetTextWidth(line2)) / 2;
    line1Y = vertOffsetLine1;
    line2Y = vertOffsetLine2;
}

void ScreenMessage::ShowAreaDone(int points) {
    MessageTable& texts = MessageTable::Instance();
    Show(texts.Text("message.areaDone"), texts.Plural("message.points", points));
}

void ScreenMessage::ShowBonusLife() { Show(MessageTable::Instance().Text("message.bonusLife"), ""); }

void ScreenMessage::ShowBonusPoints(int points) {
    MessageTable& texts = MessageTable::Instance();
    Show(texts.Text("message.bonusPoints"), texts.Plural("message.points", points));
}

void ScreenMessage::ShowTruckToTruck(int points) {
    MessageTable& texts = MessageTable::Instance();
    Show(texts.Text("message.truckToTruck"), texts.Plural("message.points", points));
}

void ScreenMessage::ShowTimeOut() { Show(MessageTable::Instance().Text("message.timeOut"), ""); }

void ScreenMessage::AddPopup(int x, int y, int points) {
    Popup popup;
    popup.x = static_cast<float>(x);
    popup.y = static_cast<float>(y);
    popup.points = points;
    popups.push_back(popup);
}

void ScreenMessage::Update(float dt) {
    if (visible) {
        messageTime += dt;
        // The clock advances before the test, and the limit itself still draws. With an interval
        // of 2 and steps of 0.5 the message is drawn four times and cleared by the fifth step.
        if (messageTime <= messageInterval) {
            HUDFont& font = HUDFont::Instance();
            font.DrawText(line1X, line1Y, line1, false);
            font.DrawText(line2X, line2Y, line2, false);
        } else {
            line1.clear();
            line2.clear();
            visible = false;
            messageTime = 0.0f;
        }
    }
    for (auto it = popups.begin(); it != popups.end();) {
        it->time += dt;
        it->x += dt * scoreScrollSpeed;
        // The rise is half the sideways drift: at speed 40 a step of 0.5 moves the number 20
        // pixels right and 10 up.
        it->y += dt * scoreScrollSpeed * 0.5f;
        if (it->time > scoreDisplayTime) {
            // erase returns the next popup, so the loop continues without its own increment, which
            // would skip one.
            it = popups.erase(it);
            continue;
        }
        std::string text;
        FormatString(text, "%d", it->points);
        // Adding a half before floor rounds to the nearest pixel on both sides of zero, where a
        // plain cast would pull negative positions toward it.
        int column = static_cast<int>(std::floor(it->x + 0.5f));
        // Popups count y upward but the font draws from the top, so y 100 becomes row 500.
        int row = kScreenHeight - static_cast<int>(std::floor(it->y + 0.5f));
        ScoreFont::Instance().DrawText(column, row, text, false);
        ++it;
    }
}
