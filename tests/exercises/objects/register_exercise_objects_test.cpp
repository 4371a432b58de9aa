/*
 * Holds the registration of the exercise objects to a fixed table. registerExerciseObjects goes by
 * address to ExpectRegisteredKinds, together with thirteen rows that pair a kind code with the
 * Makes instance of one class and a flag.
 */
#include "exercises/objects/arranger/dg_obj_arranger.h"
#include "exercises/objects/checker/dg_obj_checker.h"
#include "exercises/objects/choice/dg_obj_exer_qa.h"
#include "exercises/objects/complex_exercise/dg_obj_complex.h"
#include "exercises/objects/connector/dg_obj_connector.h"
#include "exercises/objects/filling/dg_obj_filling.h"
#include "exercises/objects/holder/dg_obj_exer_holder.h"
#include "exercises/objects/listbox/dg_obj_list_box.h"
#include "exercises/objects/multicheck/dg_obj_multi_checker.h"
#include "exercises/objects/picmatch/dg_obj_pic_matcher.h"
#include "exercises/objects/questioner/dg_obj_questioner.h"
#include "exercises/objects/register_exercise_objects.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "exercises/objects/tracker/dg_obj_tracker.h"
#include "objects/support/registered_kinds.h"

namespace kv::test {
namespace {

TEST(ExerciseObjects, TheRegisteredCodesAreTheListOfKinds)
{
    // The codes are plain numbers and not the Kind constants of the classes, so changing a
    // constant does not change the expectation along with it. They rise from row to row: 31, 34
    // and 39 stand apart, then 47 to 56 run without a gap. Makes is instantiated per class, so two
    // classes that swap codes differ from this table even though the set of codes stays the same.
    ExpectRegisteredKinds(&registerExerciseObjects,
                          {
                              {31, &Makes<TDGObjTextfield>, false},
                              {34, &Makes<TDGObjTracker>, false},
                              {39, &Makes<TDGObjListBox>, false},
                              {47, &Makes<TDGObjComplex>, false},
                              {48, &Makes<TDGObjFilling>, false},
                              {49, &Makes<TDGObjArranger>, false},
                              {50, &Makes<TDGObjExerQA>, false},
                              {51, &Makes<TDGObjChecker>, false},
                              {52, &Makes<TDGObjMultiChecker>, false},
                              {53, &Makes<TDGObjConnector>, false},
                              {54, &Makes<TDGObjPicMatcher>, false},
                              {55, &Makes<TDGObjQuestioner>, false},
                              {56, &Makes<TDGObjExerHolder>, false},
                          });
}

}  // namespace
}  // namespace kv::test
