// The linkage as the simulator reads it: the module's head, and a gauge list
// of well-formed headers ended by null.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "module/elements.h"
#include "module/host_records.h"
#include "tests/catalogue_table.h"

extern "C" LinkageHead Linkage;

TEST(Catalogue, LinkageHeadHoldsTheModulesValues) {
    EXPECT_EQ(Linkage.id, 0x13u);
    EXPECT_NE(Linkage.init, nullptr);
    EXPECT_NE(Linkage.deinit, nullptr);
    EXPECT_EQ(Linkage.flags, 0u);
    EXPECT_EQ(Linkage.priority, 0u);
    EXPECT_EQ(Linkage.version, 0x900u);
}

// Every header is version 800 with a unique name, a width, a one-element root
// list whose chain ends, and a mouse list that ends; the rest is zero.
TEST(Catalogue, EveryGaugeHeaderIsWellFormed) {
    std::set<std::string> names;
    GaugeHeader* const* gauges = linkage_gauges(&Linkage);
    size_t count = 0;
    for (; gauges[count]; ++count) {
        const GaugeHeader* gauge = gauges[count];
        SCOPED_TRACE(gauge->name);
        EXPECT_EQ(gauge->version, 800u);
        EXPECT_TRUE(names.insert(gauge->name).second);
        EXPECT_GT(gauge->width, 0u);
        EXPECT_EQ(gauge->height, 0u);
        EXPECT_EQ(gauge->user_data, 0u);
        EXPECT_EQ(gauge->parameters, nullptr);
        ASSERT_NE(gauge->elements, nullptr);
        ASSERT_NE(gauge->elements[0], nullptr);
        EXPECT_EQ(gauge->elements[1], nullptr);
        int elements = 0;
        for (ElementHeader* e = gauge->elements[0]; e; e = e->children ? e->children[0] : nullptr) {
            ASSERT_NE(element_size(e->kind), 0u);
            EXPECT_EQ(e->gauge, nullptr);
            if (e->children) {
                EXPECT_EQ(e->children[1], nullptr);
            }
            ASSERT_LT(++elements, 64);
        }
        if (gauge->mouse) {
            int areas = 0;
            while (gauge->mouse[areas].kind != MouseKind::end) ASSERT_LT(++areas, 256);
            EXPECT_EQ(gauge->mouse[0].kind, MouseKind::parent);
            EXPECT_EQ(gauge->mouse[areas].cursor, cursor_none);
        }
    }
    EXPECT_GT(count, 0u);
}

// The list is the whole catalogue: its names in order, their widths, which
// gauges have a callback and a mouse list ("RMI" none at all), then the null.
TEST(Catalogue, GaugeListIsTheCatalogue) {
    for (const std::string& fault : expected::catalogue_faults(linkage_gauges(&Linkage)))
        ADD_FAILURE() << fault;
}
