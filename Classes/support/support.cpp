/*
 * Turns data-file text into numbers, points and lists, and supplies the angle, circle and hit-test
 * helpers. The text readers don't report errors: text with no number in it reads as 0. Angles are
 * in degrees and grow clockwise, whereas computePointsByRadius() runs counter-clockwise. The hit
 * test walks a display tree from the given node downwards.
 */
#include "support/support.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/Node.h"

int strToInt(const std::string& text) {
    if (text.empty()) return 0;
    // As atoi reads it, but a number past int's range gives the nearest end instead of nonsense.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll stops at the ends of its own wider range, so even longer numbers land on the correct
    // end: "3000000000" gives 2147483647.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

float strToFloat(const std::string& text) {
    return text.empty() ? 0.f : static_cast<float>(std::strtod(text.c_str(), nullptr));
}

Point strToPoint(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return Point(0, 0);
    return Point(strToFloat(text.substr(0, x)), strToFloat(text.substr(x + 1)));
}

std::string intToStr(int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%d", value);
    return buffer;
}

std::string floatToStr(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.2f", value);
    return buffer;
}

void split(std::vector<std::string>& list, const std::string& text) {
    std::string rest = text;
    while (true) {
        size_t comma = rest.find(',');
        if (comma == std::string::npos) {
            list.push_back(rest);
            return;
        }
        list.push_back(rest.substr(0, comma));
        rest = rest.substr(comma + 1);
        // Ends the list after a trailing comma: "a,b," gives two pieces. A comma in the middle
        // still counts, so "a,,b" gives three, the second empty.
        if (rest.empty()) return;
    }
}

float getAngle(const Point& a, const Point& b) {
    // atan2 of the cross and dot products is counter-clockwise, hence the minus. From (1, 0) to
    // (0, -1) they are -1 and 0, atan2 gives -90 degrees and the result is 90.
    float r = -std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * 180.f / kPi;
    // atan2 gives (−180, 180]; the clockwise convention maps +180 to −180.
    if (r >= 180.f) r -= 360.f;
    return r;
}

float getDirectionByVector(const Point& v) { return getAngle(Point(1, 0), v); }

void computePointsByRadius(std::vector<Point>& points, float radius, unsigned count, float startAngle) {
    // Replaces whatever the list held, unlike split(), which appends. A count of 0 leaves it empty
    // and never reaches the division below.
    points.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        float theta = (6.2831855f / static_cast<float>(count)) * static_cast<float>(i) + startAngle * kPi / 180.f;
        points[i] = Point(radius * std::cos(theta), radius * std::sin(theta));
    }
}

namespace {

bool strictlyInside(const platform::Rect& r, const Point& p) {
    // A point exactly on an edge is outside, so a box without width or height is never hit.
    return p.x > r.getMinX() && p.x < r.getMaxX() && p.y > r.getMinY() && p.y < r.getMaxY();
}

}  // namespace

bool checkPointInNode(const platform::Node* node, const Point& worldPoint) {
    if (!node) return false;
    // The box is in the parent's space: bring the point there first. Descendants get the world point
    // again, so each level converts it into its own parent's space.
    Point p = node->getParent() ? node->getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    if (strictlyInside(node->getBoundingBox(), p)) return true;
    // Children are tried even when the point misses this node's box, since they may reach beyond
    // it.
    for (const platform::Node* child : node->getChildren()) {
        ML_ASSERT(child);
        if (checkPointInNode(child, worldPoint)) return true;
    }
    return false;
}

void logfile::info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    platform::Log::verbosev(format, args);
    va_end(args);
}

void logfile::warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    platform::Log::verbosev(format, args);
    va_end(args);
}

void logfile::error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    platform::Log::verbosev(format, args);
    va_end(args);
}

int saturatedAdd(int a, long long b) {
    // Tested before adding, in long long, so the test itself can't overflow. With a = 2147483600
    // and b = 100 the limit is 2147483547, so the result is INT_MAX.
    if (b > 0 && a > INT_MAX - b) return INT_MAX;
    if (b < 0 && a < INT_MIN - b) return INT_MIN;
    return static_cast<int>(a + b);
}
