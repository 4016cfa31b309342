// Facing Identification Marks: each type's bars in the row of 17 positions.
#include "layout/fim.h"

#include <gtest/gtest.h>

using namespace qorvel::layout;

namespace {

// The postal service describes a mark as nine 1/16-inch columns, bar or no bar; the
// bars sit in the odd positions of the 1/32-inch row.
TEST(Fim, BarsFillTheColumnsOfEachType) {
    const struct {
        TFIMBarCodeType type;
        const char* columns;
    } cases[] = {
        {fimTypeA, "110010011"},
        {fimTypeB, "101101101"},
        {fimTypeC, "110101011"},
    };
    for (const auto& c : cases) {
        QString columns(9, QLatin1Char('0'));
        for (const QRectF& bar : fimBarRects(c.type)) {
            EXPECT_NEAR(bar.width(), 1.0 / 32, 1e-12);
            EXPECT_EQ(bar.top(), 0.0);
            EXPECT_NEAR(bar.height(), 0.5625, 1e-12);
            const double column = bar.left() * 16;
            ASSERT_NEAR(column, std::round(column), 1e-9) << "a bar off the 1/16-inch grid";
            columns[int(std::round(column))] = QLatin1Char('1');
        }
        EXPECT_EQ(columns, QLatin1String(c.columns)) << "type " << c.type;
    }
}

}  // namespace
