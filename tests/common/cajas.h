#pragma once
// The boxes the windows open, one of each kind: a message, a question, a
// title wider than its text, and an input box. Placement tests open each.

#include "platform/vb/msgbox.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace testutil {

inline std::vector<std::pair<const char*, std::function<void()>>> cajasDeCadaClase() {
    using namespace vb;
    return {
        {"periodo",
         [] { MsgBox(QStringLiteral("Periodo Desde Mayor que Hasta!"), vbExclamation); }},
        {"pregunta",
         [] {
             MsgBox(QStringLiteral("¿Está seguro de abandonar la carga de datos?"),
                    vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("ATENCIÓN!!!"));
         }},
        {"titulo ancho",
         [] {
             MsgBox(QStringLiteral("Ok"), vbOKOnly,
                    QStringLiteral("Ajuste por inflación: cuenta de resultado por exposición"));
         }},
        {"entrada",
         [] {
             InputBox(QStringLiteral("INGRESE EL NUMERO DE EJERCICIO CONTABLE QUE DESEA "
                                     "AJUSTAR..."),
                      QStringLiteral("AVISO AL OPERADOR"), QStringLiteral("2023"));
         }},
    };
}

} // namespace testutil
