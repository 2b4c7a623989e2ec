// The checks of the additional-data fields: the account code (which, typed in
// standalone mode, loads the account), the required address and document
// fields, and the codes of the lookup tables with their descriptions.

#include "accountextras/ui/frmma_cuentasadic.h"

#include "accountextras/core/datos_adicionales.h"
#include "accountextras/core/rangos.h"
#include "accountextras/core/vistas.h"
#include "accountextras/ui/interno.h"
#include "accounts/core/interno.h"
#include "accounts/core/mensajes.h"
#include "data/instances.h"
#include "platform/ui/clsformulario.h"
#include "startup/core/cnstuffcontable.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using cuentasadic::ui::Recuadro;

namespace {

const QString kAvisoOperador = QStringLiteral("Aviso al operador...");
const QString kDebeIngresar = QStringLiteral("Debe ingresar el campo : ");

// Whether the column bound to a field is the named one, as ClsFormulario::mismoCampo judges it.
bool Es(const QString& columna, const char* nombre) {
    return ClsFormulario::mismoCampo(columna, QLatin1String(nombre));
}

} // namespace

// Checks the fields in order and stops at the first refusal. Campo_valida resets HayError and
// shows its own message, so only the first failing field is told and focused. With no fields it
// answers true.
bool frmMA_CUENTASADIC::ValidarCampos() {
    HayError = false;
    for (int i = 0; i < int(txtFields.size()) && !HayError; ++i)
        Campo_valida(i);
    return !HayError;
}

// An index outside the fields returns with HayError false, so it counts as accepted.
void frmMA_CUENTASADIC::Campo_valida(int Index) {
    HayError = false;
    if (Index < 0 || Index >= int(txtFields.size()))
        return;
    QLineEdit* control = txtFields[size_t(Index)];
    const QString columna = control->property("DataField").toString();
    const QString texto = control->text().trimmed();
    QString mensaje;
    // Keeps the message for the box shown below. It answers false so that the description step is
    // skipped.
    const auto rechaza = [&](const QString& m) {
        mensaje = m;
        HayError = true;
        return false;
    };
    // The field's own check; false skips the description of its code.
    const auto propia = [&]() -> bool {
        // Bound, the field is locked and the code judged is CodigoCuenta, the account handed over,
        // not the field's text.
        if (Es(columna, "CODIGO")) {
            if (!FormaIndependiente) {
                // The account handed over may have left the chart since.
                if (!CuentaDelPlan(CodigoCuenta))
                    return rechaza(cuentasadic::MsgCuentaInexistente);
                LblTitulo->setText(ClsUtilidades::ValorCampo(gDatos().DatosTabla(
                    QStringLiteral("MA_CUENTAS"), CodigoCuenta, QStringLiteral("DESCRIPCION"),
                    QStringLiteral("CODIGO"), 8, QString(), true)));
                DeterminaVista(texto);
                return true;
            }
            // The chart's row stays open so that its description, title flag and view type can be
            // read. It is closed at the end, whichever way the check goes.
            ado::RecordsetPtr cuenta;
            if (!CuentaDelPlan(texto, &cuenta))
                return rechaza(cuentasadic::MsgCuentaInexistente);
            DB_Dll& datos = gDatos();
            LblTitulo->setText(
                ClsUtilidades::ValorCampo(cuenta->value(QStringLiteral("Descripcion"))));
            // The account qualifies only when USADATOSADIC is on, the account is not marked as a
            // title and it has a non-empty TipoVista.
            const bool califica =
                CNStuffContable::CfgSi(QStringLiteral("USADATOSADIC")) &&
                !cuentas::interno::Marcado(cuenta->value(QStringLiteral("Titulo"))) &&
                !ClsUtilidades::ValorCampo(cuenta->value(QStringLiteral("TipoVista")))
                     .trimmed()
                     .isEmpty();
            datos.CierraRecordset(cuenta);
            if (!califica)
                return rechaza(QStringLiteral("La cuenta Ingresada no pertenece a ningún rango "
                                              "de datos adicionales!!!"));
            // While saving, the code is the one accepted (every command
            // judges an edited one first) and the values typed are the row:
            // the save reads the stored row again inside its transaction.
            if (!Grabando) {
                // A stored row with a column the window cannot read is refused before anything is
                // loaded. CodigoCuenta is set before AbreFila. AbreFila then sets EsNuevo, which
                // chooses between emptying the custom values and showing the stored row.
                if (const QString ilegible = cuentas::ColumnaIlegible(TablaAdicionales, texto);
                    !ilegible.isEmpty())
                    return rechaza(cuentas::MsgValorIlegible(ilegible));
                CodigoCuenta = texto;
                AbreFila(texto);
                if (EsNuevo)
                    VaciaPersonalizados();
                else
                    MostrarDatos();
            }
            DetalleOn(true);
            DeterminaVista(texto);
            return true;
        }
        // Each address field is required: a value that is empty after trimming is refused, and the
        // message names the field by its tooltip.
        if (Es(columna, "CALLE") || Es(columna, "NUMERO") || Es(columna, "CPOSTAL") ||
            Es(columna, "LOCALIDAD") || Es(columna, "PROVINCIA") || Es(columna, "PAIS")) {
            if (texto.isEmpty())
                return rechaza(kDebeIngresar + control->toolTip());
            return true;
        }
        if (Es(columna, "NUMERO_DOCUMENTO")) {
            if (texto.isEmpty())
                return rechaza(kDebeIngresar + control->toolTip());
            // The trimmed document must be exactly 13 characters. A value of 12 is refused here
            // even though the field accepts it.
            if (texto.size() != 13)
                return rechaza(QStringLiteral("La C.U.I.T. debe tener 13 caracteres"));
        }
        return true;
    };
    // A step answering false ends the steps. So the description lookup runs only after the field's
    // own check passed, and only for fields whose Tag names a lookup table.
    pasos::RunSteps({
                        [&] { return propia(); },
                        [&] {
                            if (!control->property("Tag").toString().trimmed().isEmpty())
                                MostrarDescripcion(columna, mensaje);
                        },
                    },
                    Recuadro(QStringLiteral("Campo_valida")), pasos::Trap::AllErrors);
    // A refusal is told with the information icon, and the focus goes back to the field, showing
    // its tab first.
    if (!HayError)
        return;
    vb::MsgBox(mensaje, vb::vbInformation, kAvisoOperador);
    EnfocaCampo(control);
}

// The detail labels' Tags are handed to the core by position, and each legend comes back with the
// index of the label it fills. The caller's message is replaced only by a non-empty one, so a
// refusal without text keeps what was there.
void frmMA_CUENTASADIC::MostrarDescripcion(const QString& CampoDatos, QString& Mensaje) {
    QLineEdit* campo = Campo(CampoDatos);
    if (!campo)
        return;
    cuentasadic::EtiquetasDetalle detalles;
    for (size_t i = 0; i < lblDetalle.size(); ++i)
        detalles[int(i)] = lblDetalle[i]->property("Tag").toString();
    const cuentasadic::Descripciones r = cuentasadic::MostrarDescripcion(
        CampoDatos, campo->property("Tag").toString(), campo->text(), detalles);
    for (const auto& [indice, leyenda] : r.Leyendas)
        lblDetalle[size_t(indice)]->setText(leyenda);
    if (r.HayError) {
        HayError = true;
        if (!r.Mensaje.isEmpty())
            Mensaje = r.Mensaje;
    }
}

// Enables the extra-data frame and shows every optional field with its label, the state from which
// DeterminaVista narrows.
void frmMA_CUENTASADIC::MuestraOpcionales() {
    FrmMasDatos->setEnabled(true);
    for (const cuentasadic::CampoOpcional& opcional : cuentasadic::CamposOpcionales()) {
        if (QLineEdit* campo = Campo(opcional.CampoDatos))
            campo->setVisible(true);
        Label1[size_t(opcional.Leyenda)]->setVisible(true);
    }
}

// With no view, nothing changes. When the view has no extra data, the frame is disabled but the
// fields keep their visibility. Otherwise optional field i takes Visible[i], paired with
// CamposOpcionales by index.
void frmMA_CUENTASADIC::DeterminaVista(const QString& Cuenta) {
    const std::optional<cuentasadic::VistaDeCampos> vista = cuentasadic::DeterminaVista(Cuenta);
    if (!vista)
        return;
    FrmMasDatos->setEnabled(vista->MasDatos);
    if (!vista->MasDatos)
        return;
    for (size_t i = 0; i < vista->Visible.size(); ++i) {
        const cuentasadic::CampoOpcional& opcional = cuentasadic::CamposOpcionales()[i];
        if (QLineEdit* campo = Campo(opcional.CampoDatos))
            campo->setVisible(vista->Visible[i]);
        Label1[size_t(opcional.Leyenda)]->setVisible(vista->Visible[i]);
    }
}

QString frmMA_CUENTASADIC::Rangos_Adicionales() {
    return cuentasadic::Rangos_Adicionales();
}
