#include "game/TextLayout.h"

namespace text_layout {

int TextBoxWidth(const std::string& key) {
    struct Box {
        const char* key;
        int width;
    };
    static const Box boxes[] = {
        {"pause.title", kPanelTextWidth},        {"pause.resume", kPanelTextWidth},
        {"pause.backToTitle", kPanelTextWidth},  {"gameOver.title", kPanelTextWidth},
        {"gameOver.score", kPanelTextWidth},     {"gameOver.best", kPanelTextWidth},
        {"highScore.newScore", kNewScoreWidth},  {"highScore.typeName", kLineWidth},
        {"highScore.saveFailed", kLineWidth},
        {"message.areaDone", kLineWidth},        {"message.bonusLife", kLineWidth},
        {"message.bonusPoints", kLineWidth},     {"message.truckToTruck", kLineWidth},
        {"message.timeOut", kLineWidth},         {"message.points", kLineWidth},
    };
    for (const Box& box : boxes)
        if (key == box.key) return box.width;
    return 0;
}

}  // namespace text_layout
