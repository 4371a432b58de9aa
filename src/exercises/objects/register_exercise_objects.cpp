/*
 * Hands the scene's object registry one row for each exercise kind, made of the class's kind code
 * and a pointer to its CreateBlank function, so that an object can be made from the code alone. No
 * exercise is built here: a row only says how to build one. The registry belongs to the caller and
 * is filled in place.
 */
#include "exercises/objects/register_exercise_objects.h"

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
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "exercises/objects/tracker/dg_obj_tracker.h"
#include "scene/scene/object_registry.h"

namespace kv {

// A new exercise class needs its header included above and a row here. Kind and CreateBlank are
// static members, so no object has to exist when the rows are added. The answer text field, for
// example, goes in under its code 31.
void registerExerciseObjects(TObjectRegistry& r)
{
    // Exercises draw their models into pictures of their own.
    r.Add(TDGObjExerQA::Kind, &TDGObjExerQA::CreateBlank, false, false);
    r.Add(TDGObjChecker::Kind, &TDGObjChecker::CreateBlank, false, false);
    r.Add(TDGObjMultiChecker::Kind, &TDGObjMultiChecker::CreateBlank, false, false);
    r.Add(TDGObjConnector::Kind, &TDGObjConnector::CreateBlank, false, false);
    r.Add(TDGObjTextfield::Kind, &TDGObjTextfield::CreateBlank, false, false);
    r.Add(TDGObjTracker::Kind, &TDGObjTracker::CreateBlank, false, false);
    r.Add(TDGObjListBox::Kind, &TDGObjListBox::CreateBlank, false, false);
    r.Add(TDGObjArranger::Kind, &TDGObjArranger::CreateBlank, false, false);
    // The holder draws nothing: its exercises are objects of the scene.
    r.Add(TDGObjExerHolder::Kind, &TDGObjExerHolder::CreateBlank, false, false);
    r.Add(TDGObjComplex::Kind, &TDGObjComplex::CreateBlank, false, false);
    r.Add(TDGObjFilling::Kind, &TDGObjFilling::CreateBlank, false, false);
    r.Add(TDGObjPicMatcher::Kind, &TDGObjPicMatcher::CreateBlank, false, false);
    r.Add(TDGObjQuestioner::Kind, &TDGObjQuestioner::CreateBlank, false, false);
}

}  // namespace kv
