#pragma once
// A picture in video memory. Pixel size equals design units: the half-size pictures of small screens
// go with the half-size design.

#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/Ref.h"

namespace platform {

// Textures need the open window's renderer: made before there is one, they fail (null and a log
// line). The `create` functions return autoreleased objects.
class Texture : public Ref {
public:
    // Decodes a PNG or JPEG file (full path); null with a log line when it cannot.
    static Texture* createFromFile(const std::string& fullPath);
    // An RGBA8 picture (straight alpha, rows top to bottom).
    static Texture* createFromPixels(const unsigned char* rgba, int width, int height);
    // A texture that can be drawn into (render textures), transparent at first.
    static Texture* createTarget(int width, int height);
    ~Texture() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(float(m_width), float(m_height)); }
    // Smooth (linear) or pixel (nearest) filtering when scaled. Smooth by default.
    void setSmooth(bool smooth);
    bool isSmooth() const { return m_smooth; }
    bool isTarget() const { return m_target; }
    const std::string& getPath() const { return m_path; }

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    friend struct TextureBuilder;   // the backend fills textures in
    Texture();
    std::unique_ptr<Impl> m_impl;
    int m_width = 0, m_height = 0;
    bool m_smooth = true;
    bool m_target = false;
    std::string m_path;
};

}  // namespace platform
