// A position (the centre of the object, world units, y upward), a box centred
// on it and a sprite drawn relative to the camera. offsetX/offsetY place the
// sprite's top-left corner relative to the position (x to the right, y
// upward): offsetX = -w/2 and offsetY = h/2 centre a w x h sprite.
#pragma once

#include <string>

class VisualObject {
public:
    virtual ~VisualObject() = default;

    virtual void SetPosition(float newX, float newY) {
        x = newX;
        y = newY;
    }
    virtual void SetX(float newX) { x = newX; }
    virtual void SetY(float newY) { y = newY; }
    virtual void MoveBy(float dx, float dy) {
        x += dx;
        y += dy;
    }
    virtual void MoveX(float dx) { x += dx; }
    virtual void MoveY(float dy) { y += dy; }
    // Draws the sprite of GetSpriteLabel() at the position, its clock set to animTime.
    virtual void Draw(float animTime, bool mirrored);
    virtual void Annotate(const std::string& /*text*/, int /*value*/) {}
    virtual void Refresh() {}
    // Edges included: width >= 2|px - x| and height >= 2|py - y|.
    virtual bool Contains(int px, int py);
    // The normalised label of the object's current look.
    virtual const std::string& GetSpriteLabel() = 0;

    // prefix + "ObjectWidth" / "ObjectHeight", prefix + "OffsetX" / "OffsetY".
    void ReadSize(const std::string& prefix);
    void ReadOffset(const std::string& prefix);

    int offsetX = 0;
    int offsetY = 0;
    float x = 0.0f;
    float y = 0.0f;
    int width = 1;
    int height = 1;
};
