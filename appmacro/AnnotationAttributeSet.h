// Attribute sets: named groups of annotation attributes in the run's user data (a thread of
// UserData keyed by the set's name, one entry per attribute), written with SET_USER_DATA and
// applied by the paste keywords to the annotation they have just added. Each kind of annotation
// reads its own keys in a fixed order; numbers, colour names and words are turned into the
// values the document takes.
#pragma once

#include <string>

#include "common/tree/StructuredDataClass.h"

namespace veskolm::docuworks {
class DocuWorksAnnotationClass;
}  // namespace veskolm::docuworks

namespace veskolm::appmacro {

// The kinds that take an attribute set (bitmaps and tool-file annotations take none).
enum class AnnotationSetKind { kText, kLink, kStraightLine, kRectangle, kDateStamp, kFusen };

// Writes the attributes of set vSetName of vUserData to vAnnotation, the kind's keys in their
// order. A set that does not exist applies nothing; an empty value, a number key whose value is
// no number and a colour key whose value is no colour name are skipped. Raises 91 when vSetName
// names a plain value, 6 for a number beyond its target's range, 13 for a sticky note's
// FillColor that is neither a colour name nor a number. What the document refuses is not
// reported (the annotation's lets report nothing).
void ApplyAnnotationAttributeSet(AnnotationSetKind vKind,
                                 const common::StructuredDataClass& vUserData,
                                 const std::string& vSetName,
                                 docuworks::DocuWorksAnnotationClass& vAnnotation);

}  // namespace veskolm::appmacro
