#pragma once
// Storing the adjustment entry without the window: the header values as the
// fields hold them and the lines go in; one INSERT per line of MV_ASIENTOS and
// the voucher book's advance come out, all in one transaction.

#include "adjustment/core/generacion.h"
#include "platform/ado/ado.h"

#include <QString>
#include <cstdint>
#include <optional>

class Lbc_AsientoRef;

// The header values the save reads once, as typed (they are trimmed here).
struct CabeceraAjuste {
    QString FECHA; // "dd/mm/yyyy"
    QString TC;
    QString SUCURSAL;
    QString NUMERO;
    QString LETRA; // blank: the book's X
    QString CABIMPORTE;
    QString DETALLE;
    QString PERIODO_DESDE; // "MM/AAAA": the first month the entry adjusts
    QString PERIODO_HASTA; // "MM/AAAA": the entry adjusts up to its last day
    QString Ejercicio;     // the fiscal year in use
    // What else the lines were generated with: the save generates them
    // again from the data as it stands and stores them only when they come
    // out the same.
    bool IncluirProforma = false;
    QString CtaRei; // the account the lines balance on
    GeneracionAjuste::Lectura Lectura = GeneracionAjuste::Lectura::Agrupada;
    // How a FECHA that is no date is named to the user: its field's tag and column.
    QString TagFecha;
    QString CampoFecha;
    // The voucher the user saw when asking for the save, where the header's
    // check may have filled in another since; none: the header's own.
    struct Comprobante {
        QString SUCURSAL;
        QString NUMERO;
        QString LETRA;
    };
    std::optional<Comprobante> Visto;
    // What the engine said of the data when the lines' generation began
    // (GrabacionAjuste::VersionDatos), for lines of a complete generation
    // on accounts that take postings. When the save's transaction finds the
    // same, nothing changed since: the lines are what the data gives and
    // are not generated again under the lock.
    std::optional<ado::DataVersion> VersionGenerada;
};

class GrabacionAjuste {
public:
    // Stores the lines that take part as one entry in one transaction and
    // advances the voucher book in it. Read in the same transaction: a
    // range whose first month an adjustment of the year already covers is
    // refused, and so are lines that a generation from the data as it
    // stands no longer gives, or that it gives on an account that takes no
    // postings. The user is told why nothing was stored, or the voucher
    // stored when it is not the one seen (another save took the typed
    // number, or the check filled in another voucher). True when the entry
    // was stored.
    static bool Graba(const CabeceraAjuste& Cabecera, const LineasAjuste& Lineas,
                      Lbc_AsientoRef& Reglas);
    // What the connection's engine tells of the data now; nothing where it
    // cannot tell (the save then always generates the lines again).
    static std::optional<ado::DataVersion> VersionDatos();
    // What the user is told of the year's last adjustment, dated Fecha.
    static QString AvisoUltimoAjuste(const QString& Fecha);
    // What the user is told when the data gives other lines than those shown.
    static QString AvisoDatosCambiados();
    // The stored adjustment lines as the PLANILLA sheet lists them.
    static const QString& SentenciaPlanilla();
    // Fiscal year containing a "dd/mm/yyyy" date; 0 when none does.
    static void ObtienePeriodo(const QString& Fecha, std::int16_t& Periodo);
};
