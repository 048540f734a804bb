/*
 * Draws the survival curves of several balance runs as one picture and saves it as a PNG. Write
 * sets up an offscreen renderer and has Draw paint into it: first the axes, then the curves, then
 * the legend. One point count is shared by the axes and the curves so that they line up, and a
 * run's place in the list picks its colour in both plot and legend.
 */
#include "app/balance/SurvivalChart.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/desktop/OffscreenRenderer.h"
#include "app/draw/Painter.h"
#include "app/draw/SceneRenderer.h"

namespace app {
namespace {

// Left, top, width and height: the plot spans x 110 to 930 and y 110 to 610, leaving room for the
// percentages on its left and the legend from x 980.
constexpr RectF kPlot{110.0f, 110.0f, 820.0f, 500.0f};
constexpr float kLegendX = 980.0f;
constexpr float kLegendRow = 52.0f;
constexpr float kLegendMargin = 12.0f;
constexpr float kSmallestLegendText = 9.0f;
constexpr Color kInk(40, 40, 48);
constexpr Color kGrid(222, 222, 228);
// Far apart in hue and lightness, so neighbouring lines stay apart in print too.
// Twelve, so a before-and-after chart of the five standard runs repeats no colour.
constexpr std::array<Color, 12> kPalette{Color(31, 119, 180), Color(214, 39, 40),   Color(44, 160, 44),
                                         Color(255, 127, 14), Color(148, 103, 189), Color(23, 190, 207),
                                         Color(140, 86, 75),  Color(227, 119, 194), Color(188, 189, 34),
                                         Color(30, 30, 30),   Color(127, 127, 127), Color(0, 90, 50)};

// The longest curve sets the scale for them all. The minimum of 2 holds even with no curves,
// because XAt divides by points - 1.
std::size_t PointCount(const SurvivalChart::Curves& curves) {
  std::size_t most = 2;
  for (const auto& [label, run] : curves) most = std::max(most, run.SurvivalCurve().size());
  return most;
}

// Spreads the points evenly from edge to edge: with 5 points the step is 820 / 4 = 205, so point 1
// lies at x 315.
float XAt(std::size_t i, std::size_t points) {
  return kPlot.x + kPlot.w * static_cast<float>(i) / static_cast<float>(points - 1);
}
// Flipped because y grows downwards: a share of 1 lies at 110, 0.5 at 360 and 0 at 610.
float YAt(double share) { return kPlot.y + kPlot.h * (1.0f - static_cast<float>(share)); }

void DrawAxes(Painter& p, std::size_t points) {
  // Counting in whole tenths avoids the drift of adding 0.1 repeatedly. Tenth 0 is the horizontal
  // axis itself, so it gets the dark, thicker line.
  for (int tenth = 0; tenth <= 10; ++tenth) {
    const float y = YAt(tenth / 10.0);
    p.DrawLine({kPlot.x, y}, {kPlot.x + kPlot.w, y}, tenth == 0 ? kInk : kGrid, tenth == 0 ? 2.0f : 1.0f);
    p.DrawText(std::to_string(tenth * 10) + " %", {kPlot.x - 12.0f, y}, 18.0f, kInk, {HAlign::Right, VAlign::Middle});
  }
  p.DrawLine({kPlot.x, kPlot.y}, {kPlot.x, kPlot.y + kPlot.h}, kInk, 2.0f);
  for (std::size_t i = 0; i < points; ++i) {
    const float x = XAt(i, points);
    p.DrawLine({x, kPlot.y + kPlot.h}, {x, kPlot.y + kPlot.h + 8.0f}, kInk, 2.0f);
    // The last point comes after the final wave instead of at the start of one: 4 points read wave
    // 1, wave 2, wave 3, all cleared.
    const std::string label = i + 1 < points ? "wave " + std::to_string(i + 1) : "all cleared";
    p.DrawText(label, {x, kPlot.y + kPlot.h + 14.0f}, 18.0f, kInk, {HAlign::Center, VAlign::Top});
  }
  p.DrawText("fights still going", {kPlot.x - 12.0f, kPlot.y - 22.0f}, 18.0f, kInk, {HAlign::Center, VAlign::Bottom},
             FontWeight::Bold);
  p.DrawText("at the start of each wave, and after the last", {kPlot.x + kPlot.w / 2.0f, kPlot.y + kPlot.h + 46.0f},
             18.0f, kInk, {HAlign::Center, VAlign::Top}, FontWeight::Bold);
}

// Runs that share a stretch would hide each other: earlier lines are drawn wider, so each one
// still shows as a stripe along the ones drawn over it.
void DrawCurve(Painter& p, const BalanceSummary& run, std::size_t points, Color color, float width) {
  const auto curve = run.SurvivalCurve();
  // Written as i + 1 < size, since size() - 1 would wrap around on an empty curve.
  for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
    p.DrawLine({XAt(i, points), YAt(curve[i])}, {XAt(i + 1, points), YAt(curve[i + 1])}, color, width);
  }
  // Dots go on after the lines, with a radius 2 more than half the stroke, so they stand out at
  // any width: 3.5 for a stroke of 3, 6.5 for one of 9.
  for (std::size_t i = 0; i < curve.size(); ++i)
    p.FillCircle({XAt(i, points), YAt(curve[i])}, width / 2.0f + 2.0f, color);
}

// Adding a half before the cast rounds to the nearest whole percent, as 0.278 becomes 28. This
// works because shares are never negative.
std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100.0 + 0.5)); }

// The label as large as |size| allows within |width|, shrunk and at last shortened to fit.
std::pair<std::string, float> Fitted(Painter& p, std::string text, float size, float width) {
  // A crowded legend can ask for text already below the smallest size; taking the lower of the two
  // leaves such text as it is instead of enlarging it.
  const float smallest = std::min(size, kSmallestLegendText);
  while (size > smallest && p.MeasureText(text, size).width > width) size -= 0.5f;
  if (p.MeasureText(text, size).width <= width) return {text, size};
  // The dots are measured along with the text, so the shortened result fits as a whole. If nothing
  // fits, only the dots remain.
  while (!text.empty() && p.MeasureText(text + "...", size).width > width) {
    text.pop_back();
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
      text.pop_back();  // whole UTF-8 letters
  }
  return {text + "...", size};
}

// However many runs and however long their labels, the legend stays inside the picture: rows
// get shorter and text smaller as they must.
void DrawLegend(Painter& p, const SurvivalChart::Curves& curves) {
  const float canvasWidth = static_cast<float>(SceneRenderer::kCanvasWidth);
  const float canvasHeight = static_cast<float>(SceneRenderer::kCanvasHeight);
  const float textX = kLegendX + 38.0f;
  // The room from the text's left edge to the right margin; names and notes are both fitted to it.
  const float width = canvasWidth - kLegendMargin - textX;
  // Rows stay 52 high until the runs no longer fit between the plot's top and the bottom margin,
  // then share that height equally. The max avoids dividing by zero when there are no runs.
  const float row = std::min(kLegendRow, (canvasHeight - kLegendMargin - kPlot.y) /
                                             static_cast<float>(std::max<std::size_t>(1, curves.size())));
  // Swatch height, text sizes and offsets in a row shrink by this one factor, keeping name and
  // note from running into the next row.
  const float scale = row / kLegendRow;
  float y = kPlot.y;
  p.DrawText("runs", {kLegendX, y - 22.0f}, 18.0f, kInk, {HAlign::Left, VAlign::Bottom}, FontWeight::Bold);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const auto& [label, run] = curves[i];
    // Must pick the colour the same way as Draw does, or the legend would name the wrong lines. A
    // thirteenth run starts again at the first colour.
    const Color color = kPalette[i % kPalette.size()];
    p.FillRect({kLegendX, y + 6.0f * scale, 28.0f, std::max(2.0f, 6.0f * scale)}, color);
    const auto [name, nameSize] = Fitted(p, label, 17.0f * scale, width);
    p.DrawText(name, {textX, y}, nameSize, kInk);
    const std::string note = std::to_string(run.fights) + " fights, all cleared " + Percent(run.clearedAll) + " % (" +
                             Percent(run.clearedAllCI[0]) + "-" + Percent(run.clearedAllCI[1]) + " %)";
    const auto [noteText, noteSize] = Fitted(p, note, 14.0f * scale, width);
    p.DrawText(noteText, {textX, y + 21.0f * scale}, noteSize, Color(96, 96, 104));
    y += row;
  }
}

}  // namespace

// The order matters, as later drawing covers earlier: clearing comes first, and the curves go over
// the grid.
void SurvivalChart::Draw(Painter& p, const Curves& curves) {
  const std::size_t points = PointCount(curves);
  p.Clear(Color(255, 255, 255));
  p.DrawText("Survival through the waves", {640.0f, 24.0f}, 30.0f, kInk, {HAlign::Center, VAlign::Top},
             FontWeight::Bold);
  DrawAxes(p, points);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    // Three runs get widths 9, 6 and 3, so the last, drawn on top, is the thinnest.
    const float width = 3.0f + 3.0f * static_cast<float>(curves.size() - 1 - i);
    DrawCurve(p, curves[i].second, points, kPalette[i % kPalette.size()], width);
  }
  DrawLegend(p, curves);
}

bool SurvivalChart::Write(const std::string& file, const Curves& curves, std::string& error) {
  OffscreenRenderer renderer(SceneRenderer::kCanvasWidth, SceneRenderer::kCanvasHeight);
  // Each step runs only if the one before succeeded, so no file is saved after a failed rendering,
  // and whichever step fails, the message comes from the renderer.
  if (!renderer.ok() || !renderer.RenderOffscreen([&](Painter& p) { Draw(p, curves); }) || !renderer.SavePng(file)) {
    error = renderer.error();
    return false;
  }
  return true;
}

}  // namespace app
