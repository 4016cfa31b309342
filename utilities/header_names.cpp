#include "utilities/header_names.h"

#include <QSet>
#include <algorithm>

namespace qorvel {

namespace {

// Lower case, letters and digits only: "E-mail Address" and "EMAIL ADDRESS" compare equal.
QString normalized(const QString& heading) {
    QString out;
    out.reserve(heading.size());
    for (const QChar c : heading) {
        if (c.isLetterOrNumber())
            out += c.toCaseFolded();
    }
    return out;
}

// Ranks: lower wins. Own field names and labels rank 1.
constexpr int kOwnRank = 1;
constexpr int kGroupRank = 3;

struct KnownHeading {
    const char* heading;
    const char* field;
    int rank;
};

// Headings of the contact exports address lists arrive in (mail programs, web address books).
constexpr KnownHeading kKnown[] = {
    // A job title is unmistakable; a plain "Title" then means Mr./Ms.
    {"Job Title", "TITLE", 0},
    {"Organization Title", "TITLE", 0},
    {"Organization 1 - Title", "TITLE", 0},
    {"Position", "TITLE", 0},
    {"Title", "PREFIX", 6},
    {"First", "FNAME", 2},
    {"Given Name", "FNAME", 2},
    {"Last", "LNAME", 2},
    {"Surname", "LNAME", 2},
    {"Family Name", "LNAME", 2},
    {"Middle Name", "MIDDLE", 2},
    {"Middle Initial", "MIDDLE", 2},
    {"Additional Name", "MIDDLE", 2},
    {"Name Prefix", "PREFIX", 2},
    {"Company", "ORG", 2},
    {"Company Name", "ORG", 2},
    {"Organisation", "ORG", 2},
    {"Organization Name", "ORG", 2},
    {"Organization 1 - Name", "ORG", 2},
    {"Address", "STREET", 2},
    {"Street", "STREET", 2},
    {"Street Address", "STREET", 2},
    {"Address Line 1", "STREET", 2},
    {"Street 2", "STREET2", 2},
    {"Address Line 2", "STREET2", 2},
    {"Province", "STATE", 2},
    {"State/Province", "STATE", 2},
    {"Region", "STATE", 2},
    {"ZIP", "ZIP", 2},
    {"ZIP Code", "ZIP", 2},
    {"Postal Code", "ZIP", 2},
    {"Postcode", "ZIP", 2},
    {"Country/Region", "COUNTRY", 2},
    {"Phone", "PHONE", 2},
    {"Telephone", "PHONE", 2},
    {"Phone Number", "PHONE", 2},
    {"Primary Phone", "PHONE", 2},
    {"Business Phone", "PHONE", 2},
    {"Work Phone", "PHONE", 2},
    {"Phone 1 - Value", "PHONE", 2},
    {"Home Phone", "PHONE", 3},
    {"Mobile", "PHONE2", 2},
    {"Mobile Phone", "PHONE2", 2},
    {"Mobile Number", "PHONE2", 2},
    {"Cell Phone", "PHONE2", 2},
    {"Business Phone 2", "PHONE2", 2},
    {"Phone 2 - Value", "PHONE2", 2},
    {"Home Phone", "PHONE2", 4},
    {"Fax Number", "FAX", 2},
    {"Business Fax", "FAX", 2},
    {"Work Fax", "FAX", 2},
    {"Home Fax", "FAX", 3},
    {"E-mail", "EMAIL", 2},
    {"E-mail Address", "EMAIL", 2},
    {"Primary Email", "EMAIL", 2},
    {"E-mail 1 - Value", "EMAIL", 2},
    {"Comment", "USER1", 2},
    {"Comments", "USER1", 2},
    {"Notes", "USER1", 6},
};

// Address groups: a group word followed by the part of the address ("Home Postal Code").
constexpr const char* kGroups[] = {"Business", "Work",     "Home",        "Other",       "Mailing",
                                   "Billing",  "Shipping", "Address 1 -", "Address 2 -"};

constexpr KnownHeading kGroupParts[] = {
    {"Street", "STREET", 0},       {"Address", "STREET", 0},         {"Street 2", "STREET2", 0},
    {"Address 2", "STREET2", 0},   {"Extended Address", "STREET2", 0}, {"City", "CITY", 0},
    {"State", "STATE", 0},         {"Region", "STATE", 0},           {"Province", "STATE", 0},
    {"Postal Code", "ZIP", 0},     {"ZIP Code", "ZIP", 0},           {"ZIP", "ZIP", 0},
    {"Country", "COUNTRY", 0},     {"Country/Region", "COUNTRY", 0},
};

struct Candidate {
    int rank;
    int column;
    int target;
};

int targetNamed(const QVector<ImportTarget>& targets, const char* field) {
    for (int i = 0; i < targets.size(); ++i) {
        if (targets[i].field == QLatin1String(field))
            return i;
    }
    return -1;
}

// The address group a heading belongs to (index into kGroups) and the field it fills.
struct GroupMatch {
    int group = -1;
    const char* field = nullptr;
};

GroupMatch groupOf(const QString& heading) {
    const QString n = normalized(heading);
    for (int g = 0; g < int(std::size(kGroups)); ++g) {
        const QString prefix = normalized(QString::fromLatin1(kGroups[g]));
        if (!n.startsWith(prefix))
            continue;
        const QString rest = n.mid(prefix.size());
        for (const KnownHeading& part : kGroupParts) {
            if (rest == normalized(QString::fromLatin1(part.heading)))
                return {g, part.field};
        }
    }
    return {};
}

// Every target a heading could feed, with its rank.
QVector<Candidate> candidatesFor(const QString& heading, int column, const QVector<ImportTarget>& targets,
                                 int chosenGroup) {
    QVector<Candidate> out;
    const QString n = normalized(heading);
    if (n.isEmpty())
        return out;
    for (int t = 0; t < targets.size(); ++t) {
        if (normalized(targets[t].field) == n || normalized(targets[t].label) == n)
            out.append({kOwnRank, column, t});
    }
    for (const KnownHeading& k : kKnown) {
        if (normalized(QString::fromLatin1(k.heading)) != n)
            continue;
        const int t = targetNamed(targets, k.field);
        if (t >= 0)
            out.append({k.rank, column, t});
    }
    // Only one group fills the address, so that no record mixes two addresses.
    const GroupMatch g = groupOf(heading);
    if (g.group >= 0 && g.group == chosenGroup) {
        const int t = targetNamed(targets, g.field);
        if (t >= 0)
            out.append({kGroupRank, column, t});
    }
    return out;
}

// The address group with the most values in the data rows; the first in the file on a tie.
int chooseGroup(const QStringList& headers, const QVector<QStringList>& dataRows) {
    int best = -1, bestCount = -1;
    QSet<int> seen;
    for (int c = 0; c < headers.size(); ++c) {
        const int g = groupOf(headers[c]).group;
        if (g < 0 || seen.contains(g))
            continue;
        seen.insert(g);
        int count = 0;
        for (int k = 0; k < headers.size(); ++k) {
            if (groupOf(headers[k]).group != g)
                continue;
            for (const QStringList& row : dataRows) {
                if (k < row.size() && !row[k].trimmed().isEmpty())
                    ++count;
            }
        }
        if (count > bestCount) {
            best = g;
            bestCount = count;
        }
    }
    return best;
}

// An e-mail address, or mostly digits: a phone number, a ZIP code, a date.
bool looksLikeData(const QString& cell) {
    if (cell.contains(QLatin1Char('@')))
        return true;
    int digits = 0, letters = 0;
    for (const QChar c : cell) {
        if (c.isDigit())
            ++digits;
        else if (c.isLetter())
            ++letters;
    }
    return digits > 0 && digits >= letters;
}

}  // namespace

bool looksLikeHeaderRow(const QVector<QStringList>& rows, const QVector<ImportTarget>& targets) {
    if (rows.isEmpty())
        return false;
    const QStringList& first = rows.first();
    int known = 0, filled = 0;
    bool allText = true;
    QSet<QString> distinct;
    for (int c = 0; c < first.size(); ++c) {
        const QString cell = first[c].trimmed();
        if (cell.isEmpty()) {
            allText = false;
            continue;
        }
        if (looksLikeData(cell))
            return false;
        ++filled;
        distinct.insert(normalized(cell));
        if (std::any_of(cell.begin(), cell.end(), [](QChar ch) { return ch.isDigit(); }))
            allText = false;
        if (!candidatesFor(cell, c, targets, groupOf(cell).group).isEmpty())
            ++known;
    }
    if (known > 0)
        return known >= 2 || known * 2 >= filled;
    if (!allText || distinct.size() != filled)
        return false;
    for (int r = 1; r < rows.size(); ++r) {
        for (const QString& cell : rows[r]) {
            if (looksLikeData(cell.trimmed()))
                return true;
        }
    }
    return false;
}

ColumnAssignment assignByHeaders(const QStringList& headers, const QVector<ImportTarget>& targets,
                                 const QVector<QStringList>& dataRows) {
    ColumnAssignment assignment(static_cast<int>(headers.size()), static_cast<int>(targets.size()));
    const int group = chooseGroup(headers, dataRows);
    QVector<Candidate> all;
    for (int c = 0; c < headers.size(); ++c)
        all += candidatesFor(headers[c], c, targets, group);
    std::stable_sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.column < b.column;
    });
    for (const Candidate& k : all) {
        if (assignment.targetOf(k.column) < 0 && assignment.columnOf(k.target) < 0)
            assignment.assign(k.target, k.column);
    }
    return assignment;
}

ColumnAssignment assignByFieldOrder(const QStringList& fieldOfColumn, int columns,
                                    const QVector<ImportTarget>& targets) {
    ColumnAssignment assignment(columns, static_cast<int>(targets.size()));
    for (int c = 0; c < columns && c < fieldOfColumn.size(); ++c) {
        const int t = targetNamed(targets, fieldOfColumn[c].toLatin1().constData());
        if (t >= 0 && assignment.columnOf(t) < 0)
            assignment.assign(t, c);
    }
    return assignment;
}

}  // namespace qorvel
