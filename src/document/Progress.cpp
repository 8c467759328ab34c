/*
 * Gives the step text, in the chosen language, and the bar's maximum for reading or writing a
 * document.
 */
#include "Progress.h"

namespace olvec {

QString progressText(ProgressOperation op, Language lang)
{
    static constexpr Tr reading{"Читання даних ", "Чтение данных ", "Reading data "};
    static constexpr Tr writing{"Запис даних ", "Запись данных ", "Record data "};
    return (op == ProgressOperation::Reading ? reading : writing)(lang);
}

int progressMaximum(ProgressOperation op)
{
    return op == ProgressOperation::Reading ? 100 : 1000;
}

} // namespace olvec
