// The junction table: for each of the 40 box-drawing characters, the
// character it becomes when a line arm is added from one side in one style.
// It is kept here in the shape it is read and checked by eye, one cell code a
// line with its eight results, and turned at compile time into the
// JunctionTable rows that draw_line_segment indexes by direction and style.
#include "console/box_arms.h"
#include "edit/boxes/line_drawing.h"

namespace {

struct JunctionLine {
  uint8_t cell;       // the box-drawing character already in the cell
  uint8_t result[8];  // up s/d, down s/d, left s/d, right s/d
};

// The rule behind every entry: take the cell's arms, add the new arm, and give
// the whole axis of the new arm its style; the other axis keeps its arms.
// clang-format off
constexpr JunctionLine JUNCTIONS[40] = {
    //     up        down      left      right
    //     s    d    s    d    s    d    s    d        cell  results
    {179, {179, 186, 179, 186, 180, 181, 195, 198}},  // │  │ ║ │ ║ ┤ ╡ ├ ╞
    {180, {180, 182, 180, 182, 180, 181, 197, 216}},  // ┤  ┤ ╢ ┤ ╢ ┤ ╡ ┼ ╪
    {181, {181, 185, 181, 185, 180, 181, 197, 216}},  // ╡  ╡ ╣ ╡ ╣ ┤ ╡ ┼ ╪
    {182, {180, 182, 180, 182, 182, 185, 215, 206}},  // ╢  ┤ ╢ ┤ ╢ ╢ ╣ ╫ ╬
    {183, {180, 182, 191, 183, 183, 187, 210, 203}},  // ╖  ┤ ╢ ┐ ╖ ╖ ╗ ╥ ╦
    {184, {181, 185, 184, 187, 191, 184, 194, 209}},  // ╕  ╡ ╣ ╕ ╗ ┐ ╕ ┬ ╤
    {185, {181, 185, 181, 185, 182, 185, 215, 206}},  // ╣  ╡ ╣ ╡ ╣ ╢ ╣ ╫ ╬
    {186, {179, 186, 179, 186, 182, 185, 199, 204}},  // ║  │ ║ │ ║ ╢ ╣ ╟ ╠
    {187, {181, 185, 184, 187, 183, 187, 210, 203}},  // ╗  ╡ ╣ ╕ ╗ ╖ ╗ ╥ ╦
    {188, {190, 188, 181, 185, 189, 188, 208, 202}},  // ╝  ╛ ╝ ╡ ╣ ╜ ╝ ╨ ╩
    {189, {217, 189, 180, 182, 189, 188, 208, 202}},  // ╜  ┘ ╜ ┤ ╢ ╜ ╝ ╨ ╩
    {190, {190, 188, 181, 185, 217, 190, 193, 207}},  // ╛  ╛ ╝ ╡ ╣ ┘ ╛ ┴ ╧
    {191, {180, 182, 191, 183, 191, 184, 194, 209}},  // ┐  ┤ ╢ ┐ ╖ ┐ ╕ ┬ ╤
    {192, {192, 211, 195, 199, 193, 207, 192, 212}},  // └  └ ╙ ├ ╟ ┴ ╧ └ ╘
    {193, {193, 208, 197, 215, 193, 207, 193, 207}},  // ┴  ┴ ╨ ┼ ╫ ┴ ╧ ┴ ╧
    {194, {197, 215, 194, 210, 194, 209, 194, 209}},  // ┬  ┼ ╫ ┬ ╥ ┬ ╤ ┬ ╤
    {195, {195, 199, 195, 199, 197, 216, 195, 198}},  // ├  ├ ╟ ├ ╟ ┼ ╪ ├ ╞
    {196, {193, 208, 194, 210, 196, 205, 196, 205}},  // ─  ┴ ╨ ┬ ╥ ─ ═ ─ ═
    {197, {197, 215, 197, 215, 197, 216, 197, 216}},  // ┼  ┼ ╫ ┼ ╫ ┼ ╪ ┼ ╪
    {198, {198, 204, 198, 204, 197, 216, 195, 198}},  // ╞  ╞ ╠ ╞ ╠ ┼ ╪ ├ ╞
    {199, {195, 199, 195, 199, 215, 206, 199, 204}},  // ╟  ├ ╟ ├ ╟ ╫ ╬ ╟ ╠
    {200, {212, 200, 198, 204, 208, 202, 211, 200}},  // ╚  ╘ ╚ ╞ ╠ ╨ ╩ ╙ ╚
    {201, {198, 204, 213, 201, 210, 203, 214, 201}},  // ╔  ╞ ╠ ╒ ╔ ╥ ╦ ╓ ╔
    {202, {207, 202, 216, 206, 208, 202, 208, 202}},  // ╩  ╧ ╩ ╪ ╬ ╨ ╩ ╨ ╩
    {203, {216, 206, 209, 203, 210, 203, 210, 203}},  // ╦  ╪ ╬ ╤ ╦ ╥ ╦ ╥ ╦
    {204, {198, 204, 198, 204, 215, 206, 199, 204}},  // ╠  ╞ ╠ ╞ ╠ ╫ ╬ ╟ ╠
    {205, {207, 202, 209, 203, 196, 205, 196, 205}},  // ═  ╧ ╩ ╤ ╦ ─ ═ ─ ═
    {206, {216, 206, 216, 206, 215, 206, 215, 206}},  // ╬  ╪ ╬ ╪ ╬ ╫ ╬ ╫ ╬
    {207, {207, 202, 216, 206, 193, 207, 193, 207}},  // ╧  ╧ ╩ ╪ ╬ ┴ ╧ ┴ ╧
    {208, {193, 208, 197, 215, 208, 202, 208, 202}},  // ╨  ┴ ╨ ┼ ╫ ╨ ╩ ╨ ╩
    {209, {216, 206, 209, 203, 194, 209, 194, 209}},  // ╤  ╪ ╬ ╤ ╦ ┬ ╤ ┬ ╤
    {210, {197, 215, 194, 210, 210, 203, 210, 203}},  // ╥  ┼ ╫ ┬ ╥ ╥ ╦ ╥ ╦
    {211, {192, 211, 195, 199, 208, 202, 211, 200}},  // ╙  └ ╙ ├ ╟ ╨ ╩ ╙ ╚
    {212, {212, 200, 198, 204, 193, 207, 192, 212}},  // ╘  ╘ ╚ ╞ ╠ ┴ ╧ └ ╘
    {213, {198, 204, 213, 201, 194, 209, 218, 213}},  // ╒  ╞ ╠ ╒ ╔ ┬ ╤ ┌ ╒
    {214, {195, 199, 218, 214, 210, 203, 214, 201}},  // ╓  ├ ╟ ┌ ╓ ╥ ╦ ╓ ╔
    {215, {197, 215, 197, 215, 215, 206, 215, 206}},  // ╫  ┼ ╫ ┼ ╫ ╫ ╬ ╫ ╬
    {216, {216, 206, 216, 206, 197, 216, 197, 216}},  // ╪  ╪ ╬ ╪ ╬ ┼ ╪ ┼ ╪
    {217, {217, 189, 180, 182, 217, 190, 193, 207}},  // ┘  ┘ ╜ ┤ ╢ ┘ ╛ ┴ ╧
    {218, {195, 199, 218, 214, 194, 209, 218, 213}},  // ┌  ├ ╟ ┌ ╓ ┬ ╤ ┌ ╒
};
// clang-format on

constexpr bool cells_in_order() {
  for (int i = 0; i < 40; ++i)
    if (JUNCTIONS[i].cell != BOX_FIRST + i) return false;
  return true;
}
static_assert(sizeof JUNCTIONS / sizeof JUNCTIONS[0] == BOX_LAST - BOX_FIRST + 1);
static_assert(cells_in_order(), "line i of the table must be cell code 179 + i");

// Every entry is the rule applied to the cell's arms: the table and the arms
// model (console/box_arms.h) are one rule written twice, and must agree.
constexpr bool agrees_with_the_arms_model() {
  constexpr Arms SIDES[4] = {ARM_UP, ARM_DOWN, ARM_LEFT, ARM_RIGHT};
  for (const JunctionLine& line : JUNCTIONS)
    for (int k = 0; k < 8; ++k)
      if (line.result[k] != box_glyph(arms_add(box_arms(line.cell), SIDES[k / 2], k % 2 == 1))) return false;
  return true;
}
static_assert(agrees_with_the_arms_model());

// Joining a set of one arm is adding that arm: the frame's rule for a whole
// set is the same rule.
constexpr bool join_is_add() {
  constexpr Arms SIDES[4] = {ARM_UP, ARM_DOWN, ARM_LEFT, ARM_RIGHT};
  for (const JunctionLine& line : JUNCTIONS)
    for (int k = 0; k < 8; ++k) {
      const Arms side = SIDES[k / 2];
      const Arms one = static_cast<Arms>(k % 2 == 1 ? side | axis_double_bit(arm_axis(side)) : side);
      if (arms_join(box_arms(line.cell), one) != arms_add(box_arms(line.cell), side, k % 2 == 1)) return false;
    }
  return true;
}
static_assert(join_is_add());

struct Rows {
  uint8_t by_dir_style[8][40];
};

constexpr Rows transpose() {
  Rows rows{};
  for (int cell = 0; cell < 40; ++cell)
    for (int k = 0; k < 8; ++k) rows.by_dir_style[k][cell] = JUNCTIONS[cell].result[k];
  return rows;
}

constexpr Rows ROWS = transpose();

}  // namespace

const uint8_t (&JunctionTable)[8][40] = ROWS.by_dir_style;
