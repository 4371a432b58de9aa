/*
 * Enters the exercise object classes in the registry, each as its kind number with a function that
 * creates a blank object of that class. A new exercise class needs its header included above and a
 * line of its own in the function below.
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

// Each line must name the same class twice, once for the number and once for the creator; a
// mismatch would still compile but make the wrong object for that kind. The number is the constant
// that classes such as TDGObjMultiChecker write to FStyle, so multi-check is 52, the picture
// matcher 54 and the questioner 55.
void registerExerciseObjects(TObjectRegistry& r)
{
    // Exercises draw their models into pictures of their own.
    r.Add(TDGObjExerQA::Kind, &CreateBlankObject<TDGObjExerQA>, false, false);
    r.Add(TDGObjChecker::Kind, &CreateBlankObject<TDGObjChecker>, false, false);
    r.Add(TDGObjMultiChecker::Kind, &CreateBlankObject<TDGObjMultiChecker>, false, false);
    r.Add(TDGObjConnector::Kind, &CreateBlankObject<TDGObjConnector>, false, false);
    r.Add(TDGObjTextfield::Kind, &CreateBlankObject<TDGObjTextfield>, false, false);
    r.Add(TDGObjTracker::Kind, &CreateBlankObject<TDGObjTracker>, false, false);
    r.Add(TDGObjListBox::Kind, &CreateBlankObject<TDGObjListBox>, false, false);
    r.Add(TDGObjArranger::Kind, &CreateBlankObject<TDGObjArranger>, false, false);
    // The holder draws nothing: its exercises are objects of the scene.
    r.Add(TDGObjExerHolder::Kind, &CreateBlankObject<TDGObjExerHolder>, false, false);
    r.Add(TDGObjComplex::Kind, &CreateBlankObject<TDGObjComplex>, false, false);
    r.Add(TDGObjFilling::Kind, &CreateBlankObject<TDGObjFilling>, false, false);
    r.Add(TDGObjPicMatcher::Kind, &CreateBlankObject<TDGObjPicMatcher>, false, false);
    r.Add(TDGObjQuestioner::Kind, &CreateBlankObject<TDGObjQuestioner>, false, false);
}

}  // namespace kv
