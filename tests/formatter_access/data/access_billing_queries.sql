-- The saved queries of a billing database as Access writes them: nested bracketed joins,
-- PARAMETERS, crosstabs, Nz/IIf/Switch/Choose and the domain functions, subqueries in FROM
-- brackets, SELECT INTO another file, action queries, table definitions with COUNTER and
-- AUTOINCREMENT, constraints, CHECK and cascading keys, and conditions that are plain values.
@@@@
SELECT tblInvoice.InvoiceID, tblInvoice.InvoiceDate, tblCustomer.CustomerName, tblRep.RepName, Sum([tblInvoiceLine].[Qty]*[tblInvoiceLine].[Price]) AS InvoiceTotal
FROM ((tblCustomer INNER JOIN tblInvoice ON tblCustomer.CustomerID = tblInvoice.CustomerID) INNER JOIN tblInvoiceLine ON tblInvoice.InvoiceID = tblInvoiceLine.InvoiceID) LEFT JOIN tblRep ON tblCustomer.RepID = tblRep.RepID
GROUP BY tblInvoice.InvoiceID, tblInvoice.InvoiceDate, tblCustomer.CustomerName, tblRep.RepName
ORDER BY tblInvoice.InvoiceDate DESC;
SELECT tblProduct.ProductCode, tblProduct.Description, tblCategory.CategoryName, tblSupplier.SupplierName, tblStock.OnHand
FROM (((tblProduct INNER JOIN tblCategory ON tblProduct.CategoryID = tblCategory.CategoryID) INNER JOIN tblSupplier ON tblProduct.SupplierID = tblSupplier.SupplierID) LEFT JOIN tblStock ON tblProduct.ProductID = tblStock.ProductID) LEFT JOIN tblWarehouse ON tblStock.WarehouseID = tblWarehouse.WarehouseID
WHERE (((tblProduct.Discontinued)=False) AND ((tblStock.OnHand)<[tblProduct].[ReorderLevel]))
ORDER BY tblCategory.CategoryName, tblProduct.ProductCode;
PARAMETERS [Start Date] DateTime, [End Date] DateTime, [Region] Text ( 255 );
SELECT tblInvoice.InvoiceID, tblInvoice.InvoiceDate, tblCustomer.Region
FROM tblCustomer INNER JOIN tblInvoice ON tblCustomer.CustomerID = tblInvoice.CustomerID
WHERE (((tblInvoice.InvoiceDate) Between [Start Date] And [End Date]) AND ((tblCustomer.Region) Like [Region] & "*"));
PARAMETERS [Forms]![frmInvoice]![cboCustomer] Long;
SELECT tblInvoice.* FROM tblInvoice WHERE (((tblInvoice.CustomerID)=[Forms]![frmInvoice]![cboCustomer]));
PARAMETERS pYear Short, pMinimum Currency;
SELECT Year([InvoiceDate]) AS InvYear, Count(*) AS Invoices, Sum(tblInvoice.Total) AS Revenue
FROM tblInvoice
GROUP BY Year([InvoiceDate])
HAVING (((Year([InvoiceDate]))=[pYear]) AND ((Sum(tblInvoice.Total))>=[pMinimum]));
TRANSFORM Sum(tblInvoiceLine.Qty) AS SumOfQty
SELECT tblProduct.ProductCode, tblProduct.Description, Sum(tblInvoiceLine.Qty) AS [Total Of Qty]
FROM tblProduct INNER JOIN (tblInvoice INNER JOIN tblInvoiceLine ON tblInvoice.InvoiceID = tblInvoiceLine.InvoiceID) ON tblProduct.ProductID = tblInvoiceLine.ProductID
WHERE (((tblInvoice.InvoiceDate)>=DateSerial(Year(Date()),1,1)))
GROUP BY tblProduct.ProductCode, tblProduct.Description
PIVOT "Qtr " & Format([InvoiceDate],"q");
@@@@
PARAMETERS [Which year?] Short;
TRANSFORM Nz(Sum([Total]),0) AS Amount
SELECT tblRep.RepName
FROM tblRep INNER JOIN tblInvoice ON tblRep.RepID = tblInvoice.RepID
WHERE Year([InvoiceDate])=[Which year?]
GROUP BY tblRep.RepName
ORDER BY tblRep.RepName
PIVOT Format([InvoiceDate],"mmm") In ("Jan","Feb","Mar","Apr","May","Jun","Jul","Aug","Sep","Oct","Nov","Dec");
TRANSFORM Count(tblTicket.TicketID) AS CountOfTicketID
SELECT tblTicket.Priority
FROM tblTicket
GROUP BY tblTicket.Priority
PIVOT IIf([ClosedDate] Is Null,"Open","Closed");
SELECT tblCustomer.CustomerID, tblCustomer.CustomerName, Nz([Phone],"(none)") AS PhoneShown, IIf(IsNull([Email]),"no mail",[Email]) AS MailShown, Switch([CreditLimit]>=10000,"A",[CreditLimit]>=5000,"B",[CreditLimit]>0,"C",True,"-") AS CreditClass
FROM tblCustomer
ORDER BY tblCustomer.CustomerName;
SELECT tblInvoice.InvoiceID, DLookUp("[RepName]","tblRep","[RepID]=" & [tblInvoice].[RepID]) AS Rep, DSum("[Qty]*[Price]","tblInvoiceLine","[InvoiceID]=" & [InvoiceID]) AS LineTotal, DCount("*","tblPayment","[InvoiceID]=" & [InvoiceID]) AS Payments
FROM tblInvoice
WHERE tblInvoice.InvoiceDate>=DateAdd("m",-3,Date());
SELECT tblCustomer.CustomerName, Format([LastOrder],"dd/mm/yyyy") AS Last, DateDiff("d",[LastOrder],Now()) AS DaysSince, Choose(Weekday([LastOrder]),"Sun","Mon","Tue","Wed","Thu","Fri","Sat") AS DayName
FROM tblCustomer
WHERE tblCustomer.LastOrder Is Not Null AND DateDiff("d",[LastOrder],Now())>90;
SELECT Left([PostCode],InStr([PostCode]," ")-1) AS Area, Count(*) AS Customers, Avg(CCur([CreditLimit])) AS AvgLimit
FROM tblCustomer
WHERE InStr([PostCode]," ")>0
GROUP BY Left([PostCode],InStr([PostCode]," ")-1);
SELECT DISTINCTROW tblCustomer.CustomerName, tblCustomer.City
FROM tblCustomer INNER JOIN tblInvoice ON tblCustomer.CustomerID = tblInvoice.CustomerID
WHERE tblInvoice.Paid=No;
@@@@
SELECT TOP 10 PERCENT tblProduct.ProductCode, tblProduct.UnitPrice
FROM tblProduct
ORDER BY tblProduct.UnitPrice DESC;
SELECT tblInvoice.InvoiceID, tblInvoice.Total
FROM tblInvoice
WHERE tblInvoice.CustomerID In (SELECT CustomerID FROM tblCustomer WHERE Region="North") AND tblInvoice.Total > (SELECT Avg(Total) FROM tblInvoice AS I2 WHERE I2.CustomerID=tblInvoice.CustomerID);
SELECT q.RepName, q.Revenue
FROM [SELECT tblRep.RepName, Sum(tblInvoice.Total) AS Revenue FROM tblRep INNER JOIN tblInvoice ON tblRep.RepID=tblInvoice.RepID GROUP BY tblRep.RepName]. AS q
WHERE q.Revenue>50000;
SELECT tblCustomer.CustomerName, "Customer" AS Kind FROM tblCustomer
UNION ALL SELECT tblSupplier.SupplierName, "Supplier" FROM tblSupplier
UNION SELECT tblRep.RepName, "Rep" FROM tblRep
ORDER BY 1;
SELECT tblInvoice.* INTO tblInvoiceArchive IN 'C:\Data\Archive.accdb'
FROM tblInvoice
WHERE tblInvoice.InvoiceDate<#1/1/2020#;
SELECT tblCustomer.CustomerID, tblCustomer.CustomerName INTO tmpCustomerList
FROM tblCustomer
WHERE tblCustomer.Active=True;
INSERT INTO tblInvoiceArchive ( InvoiceID, InvoiceDate, CustomerID, Total )
SELECT tblInvoice.InvoiceID, tblInvoice.InvoiceDate, tblInvoice.CustomerID, tblInvoice.Total
FROM tblInvoice
WHERE (((tblInvoice.InvoiceDate)<DateAdd("yyyy",-5,Date())));
INSERT INTO tblAuditLog ( EventTime, UserName, Action ) VALUES (Now(), CurrentUser(), "Archive run");
UPDATE tblProduct INNER JOIN tblPriceChange ON tblProduct.ProductCode = tblPriceChange.ProductCode SET tblProduct.UnitPrice = [tblPriceChange].[NewPrice], tblProduct.PriceChanged = Date()
WHERE (((tblPriceChange.Applied)=False));
@@@@
UPDATE tblCustomer SET tblCustomer.CreditLimit = IIf([CreditLimit]<1000,1000,[CreditLimit]*1.05), tblCustomer.Notes = [Notes] & Chr(13) & Chr(10) & "Limit reviewed " & Format(Date(),"yyyy-mm-dd");
DELETE tblInvoice.*, tblInvoice.InvoiceDate
FROM tblInvoice
WHERE (((tblInvoice.InvoiceDate)<#1/1/2015#));
DELETE DISTINCTROW tblInvoiceLine.* FROM tblInvoiceLine LEFT JOIN tblInvoice ON tblInvoiceLine.InvoiceID = tblInvoice.InvoiceID WHERE tblInvoice.InvoiceID Is Null;
CREATE TABLE tblTicket (TicketID COUNTER CONSTRAINT pkTicket PRIMARY KEY, Subject TEXT(120) NOT NULL, Body MEMO, Priority BYTE DEFAULT 3, OpenedDate DATETIME, ClosedDate DATETIME, CustomerID LONG CONSTRAINT fkTicketCustomer REFERENCES tblCustomer (CustomerID), Cost CURRENCY, Urgent YESNO);
CREATE TABLE tblTicketTag (TicketID LONG NOT NULL, Tag TEXT(30) NOT NULL, CONSTRAINT pkTicketTag PRIMARY KEY (TicketID, Tag), CONSTRAINT fkTagTicket FOREIGN KEY (TicketID) REFERENCES tblTicket (TicketID) ON DELETE CASCADE);
CREATE TABLE tblRate (RateID AUTOINCREMENT(100, 5) PRIMARY KEY, Code CHAR(4) UNIQUE, Rate DOUBLE, Factor SINGLE, Note VARCHAR(255), Photo LONGBINARY, GuidKey GUID);
ALTER TABLE tblTicket ADD COLUMN AssignedTo TEXT(50);
ALTER TABLE tblTicket ADD CONSTRAINT ckPriority CHECK (Priority BETWEEN 1 AND 5);
ALTER TABLE tblTicket ALTER COLUMN Subject TEXT(200) NOT NULL;
ALTER TABLE tblTicket DROP COLUMN Urgent;
@@@@
ALTER TABLE tblTicketTag DROP CONSTRAINT fkTagTicket;
ALTER TABLE tblRate ALTER COLUMN RateID COUNTER(1000, 1);
CREATE UNIQUE INDEX ixTicketSubject ON tblTicket (Subject ASC, OpenedDate DESC) WITH DISALLOW NULL;
CREATE INDEX ixTicketCustomer ON tblTicket (CustomerID) WITH IGNORE NULL;
CREATE INDEX pkRate ON tblRate (RateID) WITH PRIMARY;
DROP TABLE tmpCustomerList;
SELECT tblTicket.TicketID, tblTicket.Subject, [tblCustomer].[CustomerName] & " (" & [tblCustomer].[City] & ")" AS Who, Int(([ClosedDate]-[OpenedDate])*24) AS HoursOpen
FROM tblTicket LEFT JOIN tblCustomer ON tblTicket.CustomerID = tblCustomer.CustomerID
WHERE tblTicket.Subject Like "*refund*" OR tblTicket.Subject Like "[A-C]*" OR tblTicket.Body Like "*#*";
SELECT tblPayment.InvoiceID, Sum(tblPayment.Amount) AS Paid, Max(tblPayment.PaidDate) AS LastPaid, First(tblPayment.Method) AS FirstMethod, Last(tblPayment.Method) AS LastMethod, StDev(tblPayment.Amount) AS Spread
FROM tblPayment
GROUP BY tblPayment.InvoiceID
HAVING Sum(tblPayment.Amount)<>0;
SELECT tblCustomer.CustomerName
FROM tblCustomer
WHERE NOT EXISTS (SELECT * FROM tblInvoice WHERE tblInvoice.CustomerID=tblCustomer.CustomerID AND tblInvoice.InvoiceDate>=DateAdd("yyyy",-1,Date()));
@@@@
SELECT tblRep.RepName, tblInvoice.InvoiceID, tblInvoice.Total
FROM tblRep, tblInvoice
WHERE tblRep.RepID=tblInvoice.RepID AND tblInvoice.Total=(SELECT Max(I.Total) FROM tblInvoice AS I WHERE I.RepID=tblRep.RepID)
WITH OWNERACCESS OPTION;
SELECT tblInvoice.InvoiceID, tblInvoice.Total, (SELECT Sum(I2.Total) FROM tblInvoice AS I2 WHERE I2.InvoiceID<=tblInvoice.InvoiceID) AS RunningTotal
FROM tblInvoice
ORDER BY tblInvoice.InvoiceID;
SELECT Format$([InvoiceDate],"yyyy-mm") AS Period, Sum(IIf([Paid],[Total],0)) AS PaidTotal, Sum(IIf(Not [Paid],[Total],0)) AS OpenTotal, Round(Sum(IIf([Paid],[Total],0))/Sum([Total])*100,1) & "%" AS PaidPct
FROM tblInvoice
GROUP BY Format$([InvoiceDate],"yyyy-mm");
SELECT tblCustomer.*, tblRegion.RegionName
FROM tblCustomer INNER JOIN tblRegion ON (tblCustomer.Country = tblRegion.Country) AND (tblCustomer.Region = tblRegion.RegionCode);
SELECT a.CustomerID, a.CustomerName, b.CustomerName AS PossibleDuplicate
FROM tblCustomer AS a INNER JOIN tblCustomer AS b ON (a.CustomerID < b.CustomerID) AND (Left(a.CustomerName,8) = Left(b.CustomerName,8));
SELECT tblEmployee.LastName & ", " & tblEmployee.FirstName AS Employee, Mgr.LastName AS Manager
FROM tblEmployee LEFT JOIN tblEmployee AS Mgr ON tblEmployee.ReportsTo = Mgr.EmployeeID
ORDER BY tblEmployee.LastName;
UPDATE tblStock SET tblStock.OnHand = [OnHand]-DSum("Qty","tblInvoiceLine","ProductID=" & [ProductID] & " AND Posted=False")
WHERE tblStock.WarehouseID=[Forms]![frmPost]![cboWarehouse];
SELECT Partition([Total],0,10000,1000) AS Band, Count(*) AS Invoices
FROM tblInvoice
GROUP BY Partition([Total],0,10000,1000);
SELECT tblInvoice.InvoiceID, Val([RefNo]) AS RefNumber, CStr([InvoiceID]) & "-" & UCase(Mid([RefNo],2,3)) AS Label, Trim$([Comments]) AS Comments
FROM tblInvoice
WHERE IsNumeric([RefNo]) And Len(Trim([RefNo]))>0;
SELECT * FROM [Sheet1$] IN 'C:\Imports\prices.xlsx'[Excel 12.0 Xml;HDR=YES;];
@@@@
SELECT Customers.* FROM Customers IN '' [ODBC;DSN=Sales;DATABASE=sales;];
